// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QPainter;

// A picture control that its window (the parent widget) can draw in the window's own paint pass
// instead of the control painting itself. Qt hands each control lying where the window changes
// a paint event and a painter of its own: at every frame of an animated note that was the
// table, the note and the hand above it, the set-up dearer than the drawing. Drawn by its
// window, the control keeps everything else of its own: its place and shape, the presses it
// takes, its place in the stacking order and what it tells a screen reader.
class WindowDrawnControl : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Draws at least the part `exposed` of the control (its own coordinates, within its
    // rectangle) with `painter`, the control's top-left corner at `origin`. It may draw more of
    // itself, but nothing outside its rectangle and shape: the painter is clipped to what is
    // repainted, which can reach beyond the control.
    virtual void draw(QPainter& painter, QPoint origin, const QRect& exposed) const = 0;
    // True when the control, as it shows now, draws every pixel of `area` (the window's
    // coordinates) opaquely, at any whole-pixel scale: whatever lies beneath need not be drawn
    // there.
    virtual bool coversOpaquely(const QRect& area) const {
        Q_UNUSED(area);
        return false;
    }

    // From then on the window draws the control (drawInWindow, bottom control first) and the
    // control never paints itself: what changes in it is marked for repainting in the window.
    void setDrawnByWindow(bool drawn);
    bool drawnByWindow() const { return drawnByWindow_; }
    // Draws what of the control lies in `area` (the window's coordinates) with the window's
    // painter, unless the control is hidden.
    void drawInWindow(QPainter& painter, const QRect& area) const;

protected:
    // Marks `area` (control coordinates) for repainting, wherever the control is drawn.
    void redraw(const QRect& area);
    void redraw() { redraw(rect()); }
    // What of `area` (control coordinates) the control shows, in its window's coordinates.
    QRegion areaInWindow(const QRect& area) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void markInWindow(const QRect& area);

    bool drawnByWindow_ = false;
};
