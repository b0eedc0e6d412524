// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// A phone reloads a page easily (a pull on the page, a tab the system discarded, an update):
// the game is kept in the tab's session storage after every handler, and a page reloaded in
// the same tab takes it back before its first frame. A new tab starts fresh, as the desktop
// program does; a stored game this build cannot read is dropped. Call once the window is
// built, before it is shown.
void keepGameInTab(QWidget& window);
