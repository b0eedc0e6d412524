// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// What the web build does for its page (dist/web/index.html.in). Call both once the window is
// built, before it is shown.

// The page's canvas is the window's client area: the window fills it, with no title bar of
// Qt's drawing, and keeps its size because the canvas does.
void fitToPage(QWidget& window);

// Each message the window shows is also written into the page's status line, which screen
// readers announce: Qt draws the window into the canvas, where no reader can see it.
void mirrorMessages(QWidget& window);
