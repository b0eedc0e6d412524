// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The application icon as the windows hand it to the window system: the sizes of the embedded
// artwork that title bars, task bars and window switchers show (kWindowIconSizes), each picking
// the one it needs.
QIcon applicationIcon();
