// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// kelvaror's own start-up, ended once its first frame is on the screen: bench/run.sh times it
// against the floor, which stops at the same point.
#include "first_frame_exit.h"
#include "startup.h"

int main(int argc, char** argv) {
    return runKelvaror(argc, argv, [](QWidget& window) { new FirstFrameExit(window); });
}
