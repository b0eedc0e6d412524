// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page's picture of the window's first frame, made at build time by the program's own
// start-up (the window built from its description, the face the page compiles in) on the build
// machine, so the picture and the program's first frame are one rendering:
//   kelvaror_first_frame PICTURE [QUALITY]
// writes the window as it first shows to PICTURE, in the format its suffix names (QUALITY for a
// lossy one). Run with QT_QPA_PLATFORM=offscreen, and QT_SCALE_FACTOR=2 for the 2x picture.

#include "startup.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PICTURE [QUALITY]\n", argv[0]);
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    const int quality = argc > 2 ? std::atoi(argv[2]) : -1;
    int status = 0;
    const int exitCode = runKelvaror(argc, argv, [&](QWidget& window) {
        // Right after the window shows: the frame the page's program draws first.
        QTimer::singleShot(0, &window, [&] {
            if (!window.grab().toImage().save(picture, nullptr, quality)) {
                std::fprintf(stderr, "kelvaror_first_frame: cannot write %s\n", argv[1]);
                status = 1;
            }
            window.close();
        });
    });
    return exitCode ? exitCode : status;
}
