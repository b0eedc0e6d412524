// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Until the program runs, the page shows a picture of the window's first frame in its place.
// Tells the page (kelvarorPage.drawn()) once the window has painted its first frame, so the
// canvas takes over from the picture with nothing in between. Call before the window shows.
void announceFirstFrame(QWidget& window);
