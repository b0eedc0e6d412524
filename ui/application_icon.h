// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The application icon from every size rendered into the embedded artwork (16 to 256 px),
// so the window manager and the task bar each pick the size they show.
QIcon applicationIcon();
