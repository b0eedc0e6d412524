// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "click_tracker.h"

#include "click_rule.h"

void ClickTracker::press(const QWidget* control, const QMouseEvent* event) {
    // The rule must have noted this press already; without a rule, every left press arms.
    if (event->button() == Qt::LeftButton)
        armed_ = !rule_ || rule_->pressBeginsClick(control);
}

bool ClickTracker::release(const QWidget* control, const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    const bool click = armed_ && control->rect().contains(event->position().toPoint());
    // Cleared even after a release outside, so another click needs a fresh press.
    armed_ = false;
    return click;
}
