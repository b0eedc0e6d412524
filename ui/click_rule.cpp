/*
 * Remembers one press in last_ and refuses the next as a click when the two pair up.
 */
#include "click_rule.h"

#include <cstdlib>

bool ClickRule::pressBeginsClick(const QObject* control, Qt::MouseButton button, qint64 timestampMs,
                                 QPoint globalPos, int doubleClickMs) {
    // Both limits are inclusive: at 500 ms, a gap of 500 pairs and 501 does not; a negative gap
    // never pairs.
    const bool secondOfDouble = last_ && last_->control == control && last_->button == button &&
                                timestampMs - last_->time >= 0 &&
                                timestampMs - last_->time <= doubleClickMs &&
                                std::abs(globalPos.x() - last_->pos.x()) <= kMaxDistance &&
                                std::abs(globalPos.y() - last_->pos.y()) <= kMaxDistance;
    if (secondOfDouble) {
        last_.reset(); // a static text takes no triple clicks: the next press clicks again
        return false;
    }
    last_ = Press{control, button, timestampMs, globalPos};
    return true;
}
