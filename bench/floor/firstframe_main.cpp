// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvaror's own start-up, ended once its first frame is on the screen: bench/run.py times it
// against the floor, which stops at the same point.
//
//   kelvaror-bench-firstframe [--after-first-frame MS]   end MS milliseconds after it instead
#include "first_frame_exit.h"
#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int afterMs = 0;
    if (argc == 3 && std::strcmp(argv[1], FirstFrameExit::kAfterOption) == 0) {
        afterMs = std::atoi(argv[2]);
        argc = 1;
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [%s MS]\n", argv[0], FirstFrameExit::kAfterOption);
        return 2;
    }
    return runKelvaror(argc, argv,
                       [afterMs](QWidget& window) { new FirstFrameExit(window, afterMs); });
}
