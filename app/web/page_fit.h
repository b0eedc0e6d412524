// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The page lays the window out: it scales the canvas uniformly to fit the viewport
// (dist/web/index.html.in), and the window follows in Qt's screen scale factor, so it is laid
// out in its own pixels and drawn at the density it covers.

// Starts Qt in the page's present scale (kelvarorPage.startScale()). Call before the
// application object exists.
void startInPageScale();

// When the viewport changes (a rotation, a resized window, the browser's zoom) the page calls
// Module.kelvarorRefit(scale): the window is laid out in the new scale at once, drawn at the
// density it now covers, with the pictures of that density, and keeps all its state.
void followPageFit(QWidget& window);
