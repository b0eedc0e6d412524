// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Benchmark builds only: ends the program once its first frame is on the screen, or afterMs
// milliseconds later (what a program does in the time after its first frame counts too). The
// first paint event of the top-level widget comes inside the repaint that also flushes the
// backing store to the window; a timer started there fires when control is back in the event
// loop, after that flush. The floor and kelvaror's first-frame build share this header so the
// two programs stop at the same point.
class FirstFrameExit : public QObject {
public:
    // The option both programs take for afterMs.
    static constexpr const char* kAfterOption = "--after-first-frame";

    explicit FirstFrameExit(QWidget& window, int afterMs = 0)
        : QObject(&window), afterMs_(afterMs) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(afterMs_, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    int afterMs_;
    bool armed_ = false;
};
