// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_takeover.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tellPageDrawn, (), {
    if (typeof kelvarorPage === 'object')
        kelvarorPage.drawn(Module);
});
// clang-format on

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Once this paint has reached the backing store, whose flush asks the canvas for a
            // frame; the page waits for that frame before it takes the picture away.
            QTimer::singleShot(0, this, [this] {
                tellPageDrawn();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void announceFirstFrame(QWidget& window) {
    new FirstPaintWatcher(window);
}
