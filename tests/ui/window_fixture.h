// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "control_names.h"
#include "control_port.h"
#include "numbers.h"
#include "sprite_animation.h"
#include "static_text.h"
#include "tkelvaror.h"

#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

// A shown main window on its own advice state, with the zero pause made free (the rest of
// the zero handler runs at once) unless a test is about the pause: then the window's own
// pause holds, for real time or on a clock the test steps (`now`, which the notes follow too).
struct WindowFixture {
    enum class ZeroPause { Free, Real, Stepped };

    kelvaror::AdviceState state;
    std::unique_ptr<Tkelvaror> window;
    int pauses = 0;
    qint64 now = 0; // milliseconds, with ZeroPause::Stepped

    explicit WindowFixture(ZeroPause pause = ZeroPause::Free) {
        AnimationClock::Now clock;
        if (pause == ZeroPause::Stepped)
            clock = [this] { return now; };
        window = std::make_unique<Tkelvaror>(state, clock);
        if (pause == ZeroPause::Free)
            window->port().setPause([this](int, const std::function<void()>& resume) {
                ++pauses;
                resume();
            });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    QWindow* handle() const { return window->windowHandle(); }
    template <typename T = QWidget> T* control(const QString& name) const {
        return window->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }
    QRect rectOf(const QString& name) const { return control(name)->geometry(); }
    bool shown(const QString& name) const { return control(name)->isVisible(); }
    QString message() const { return window->messaggi()->text(); }

    // A plain click through the platform path, as a real pointer would send it.
    void clickAt(QPoint p) const { QTest::mouseClick(handle(), Qt::LeftButton, {}, p); }
    void clickNumber(int n) const {
        clickAt(rectOf(QString::fromStdString(kelvaror::hotspotName(n))).center());
    }
};
