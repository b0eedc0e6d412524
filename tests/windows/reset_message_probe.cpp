// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Run under Wine by wine_e2e.sh: builds the real window, presses its reset button and prints
// the application title and the message, so the test can check what the Windows build takes
// from the system (the executable's name, the user's time settings) without reading pixels.
#include "control_names.h"
#include "failure_report.h"
#include "static_text.h"
#include "tkelvaror.h"

#include <QApplication>
#include <QMetaObject>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Tkelvaror kelvaror;
    auto* reset = kelvaror.findChild<QObject*>(QString::fromLatin1(kelvaror::kResetName));
    if (!reset || !QMetaObject::invokeMethod(reset, "clicked"))
        return 2;
    std::printf("title: %s\nmessage: %s\n", applicationTitle().toUtf8().constData(),
                kelvaror.messaggi()->text().toUtf8().constData());
    return 0;
}
