// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_drawn_control.h"

#include "picture_canvas.h"

#include <QEvent>

WindowDrawnControl::WindowDrawnControl(QWidget* parent) : QWidget(parent) {
    // A control whose updates are off is one Qt neither hands paint events nor repaints when it
    // shows, hides or changes: its window does all of that.
    setUpdatesEnabled(false);
}

void WindowDrawnControl::drawInWindow(QPainter& painter, const QRect& area) const {
    // As Qt decides for a control it repaints: not hidden, and where it lies within its shape.
    if (isHidden())
        return;
    const QRect exposed =
        area & (mask().isEmpty() ? geometry() : mask().boundingRect().translated(pos()));
    if (!exposed.isEmpty())
        draw(painter, pos(), exposed.translated(-pos()));
}

void WindowDrawnControl::redraw(const QRect& area) {
    if (!isHidden())
        markInWindow(area);
}

QRegion WindowDrawnControl::areaInWindow(const QRect& area) const {
    if (mask().isEmpty())
        return (area & rect()).translated(pos());
    return (mask() & area).translated(pos());
}

void WindowDrawnControl::markInWindow(const QRect& area) {
    if (canvas_)
        canvas_->redraw(areaInWindow(area));
}

bool WindowDrawnControl::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show: // after the control's own handling: a picture fits its shape then
    case QEvent::Hide: // what lay beneath shows again
        markInWindow(rect());
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Qt repaints what a shown control uncovers when it moves or shrinks, but not where it
        // now lies: a control whose updates are off takes no repaint.
        if (isVisible())
            markInWindow(rect());
        break;
    default:
        break;
    }
    return handled;
}
