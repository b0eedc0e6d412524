// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Each message the window shows is also written into the page's status line, which screen
// readers announce: Qt draws the window into the canvas, where no reader can see it. Call once
// the window is built, before it is shown.
void mirrorMessages(QWidget& window);
