/*
 * Turns a left press and its release into one click, with armed_ carrying the rule's verdict
 * between them.
 */
#include "click_tracker.h"

#include "click_rule.h"

#include <QGuiApplication>
#include <QStyleHints>

void ClickTracker::press(const QWidget* control, const QMouseEvent* event) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Other buttons reach the rule too: a right press between two left ones becomes the remembered
    // press, so they cannot pair.
    const bool begins =
        !rule_ || rule_->pressBeginsClick(control, event->button(), qint64(event->timestamp()),
                                          event->globalPosition().toPoint(), interval);
    if (event->button() == Qt::LeftButton)
        armed_ = begins;
}

bool ClickTracker::release(const QWidget* control, const QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return false;
    const bool click = armed_ && control->rect().contains(event->position().toPoint());
    armed_ = false;
    return click;
}
