// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The page lays the window out: it scales the canvas uniformly to fit the viewport and starts
// the program with that scale as the screen's scale factor (dist/web/index.html.in). When the
// viewport changes (a rotation, a resized window, the browser's zoom) the page calls
// Module.kelvarorRefit(scale): the window is laid out in the new scale at once, drawn at the
// density it now covers, with the pictures of that density, and keeps all its state.
void followPageFit(QWidget& window);
