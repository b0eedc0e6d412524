// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMouseEvent>
#include <QWidget>

class ClickRule;

// The press-to-click behaviour shared by the static texts and the picture button: a left
// press that begins a click, captured until release, clicks when released inside.
class ClickTracker {
public:
    void setRule(const ClickRule* rule) { rule_ = rule; }
    // Call for MouseButtonPress and MouseButtonDblClick alike: Qt reports the second press of
    // its own double clicks as the latter, and our rule decides differently from Qt's.
    void press(const QWidget* control, const QMouseEvent* event);
    // True when this release completes a click.
    bool release(const QWidget* control, const QMouseEvent* event);

private:
    const ClickRule* rule_ = nullptr;
    bool armed_ = false;
};
