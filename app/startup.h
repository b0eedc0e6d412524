// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

// kelvaror from start to end: the application object, the main window built from its
// description, the event loop until the window closes. Returns the exit code: 0 after the
// window closed, 1 when the window could not be built (reported, nothing shown).
//
// beforeShow, when given, runs once the window is built, right before it is shown; the
// start-up benchmark hangs its first-frame exit there (bench/floor).
int runKelvaror(int& argc, char** argv, const std::function<void(QWidget&)>& beforeShow = {});
