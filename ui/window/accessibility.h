// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

class QWidget;

// Makes the window playable with a screen reader without changing what it does with the
// mouse: the hotspots and the reset button become named buttons that a reader can press, the
// two pointers pictures named by their advice, the message area text that announces each new
// message; the decoration stays out of the reader's way. Call once the window's controls exist;
// `controls` holds each by its name.
void describeForAccessibility(QWidget& window, const QHash<QString, QWidget*>& controls);
