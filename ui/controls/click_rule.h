// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

// Decides whether a press begins a click. The second press of a double click (same control,
// same button, within the double-click time and at most 3 px away on each axis) does not;
// the press after it starts afresh, so a quick run of presses clicks on the 1st, 3rd, 5th...
// The press a double click pairs with is the previous press anywhere in the window, so the
// rule watches every control, pictures and the bare window included, and sees each press
// before the control that takes it. Qt's own double-click detection allows 5 px and pairs
// presses on different widgets of one window, hence our own rule.
class ClickRule : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxDistance = 3;

    using QObject::QObject;

    // Call once the window's controls exist.
    void watch(QWidget& window);

    // Whether the press noted last, if it was on this control, begins a click.
    bool pressBeginsClick(const QObject* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // doubleClickMs is the style hints' interval at the time of the press.
    void notePress(const QObject* control, Qt::MouseButton button, qint64 timestampMs,
                   QPoint globalPos, int doubleClickMs);

    struct Press {
        const QObject* control;
        Qt::MouseButton button;
        qint64 time;
        QPoint pos;
    };
    std::optional<Press> pairable_; // a press that the next one could pair with
    const QObject* lastControl_ = nullptr;
    bool lastBegins_ = false;
};
