// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// A player whose browser asks for less motion (prefers-reduced-motion: reduce) sees the notes
// stand still on their first frame, the page's only endless motion; the window follows the
// setting when it changes. Call once the window is built.
void followMotionPreference(QWidget& window);
