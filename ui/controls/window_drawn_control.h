// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class PictureCanvas;
class QPainter;

// A picture control that never paints itself: its window (the parent widget) draws it in the
// window's own paint pass, and what changes in it is drawn again through the window's canvas.
// Qt would hand each control lying where the window changes a paint event and a painter of its
// own: at every frame of an animated note that was the table, the note and the hand above it,
// the set-up dearer than the drawing. The control keeps everything else of its own: its place
// and shape, the presses it takes, its place in the stacking order and what it tells a screen
// reader.
class WindowDrawnControl : public QWidget {
    Q_OBJECT

public:
    explicit WindowDrawnControl(QWidget* parent = nullptr);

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

    // The canvas of the window that draws the control, handed over by that window once built;
    // until then a change draws nothing, as the window has not been painted yet.
    void setCanvas(PictureCanvas* canvas) { canvas_ = canvas; }
    // Draws what of the control lies in `area` (the window's coordinates) with the window's
    // painter, unless the control is hidden.
    void drawInWindow(QPainter& painter, const QRect& area) const;

protected:
    // `area` (control coordinates) shows something else now.
    void redraw(const QRect& area);
    void redraw() { redraw(rect()); }

    bool event(QEvent* event) override;

private:
    // What of `area` (control coordinates) the control shows, in its window's coordinates.
    QRegion areaInWindow(const QRect& area) const;
    void markInWindow(const QRect& area);

    PictureCanvas* canvas_ = nullptr;
};
