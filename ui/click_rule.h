#pragma once

#include <QPoint>
#include <Qt>

#include <optional>

class QObject;

// Decides whether a press begins a click. The second press of a double click (same control,
// same button, within the double-click time and at most 3 px away on each axis) does not;
// the press after it starts afresh, so a quick run of presses clicks on the 1st, 3rd, 5th...
// Qt's own double-click detection allows 5 px and is per window, hence our own rule.
class ClickRule {
public:
    static constexpr int kMaxDistance = 3;

    // doubleClickMs comes from the style hints at the time of the press.
    bool pressBeginsClick(const QObject* control, Qt::MouseButton button, qint64 timestampMs,
                          QPoint globalPos, int doubleClickMs);

private:
    struct Press {
        const QObject* control;
        Qt::MouseButton button;
        qint64 time;
        QPoint pos;
    };
    std::optional<Press> last_; // a press that a next one could pair with
};
