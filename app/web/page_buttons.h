// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// A screen reader finds nothing in a canvas. The window's pressable controls (the numbers and
// the reset button, as its accessibility interfaces offer them to a desktop reader) are handed
// to the page, which lays a hidden button with the same name over each
// (kelvarorPage.offerButtons). A press on one comes back as Module.kelvarorPress(name) and
// runs that control's press action, as a desktop reader's press does. Call once the window
// is shown.
void offerButtonsToPage(QWidget& window);
