// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "advice_engine.h"
#include "animation_clock.h"
#include "click_rule.h"
#include "picture_canvas.h"
#include "window_facts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QTransform;

namespace Ui {
class Tkelvaror;
}
class ControlPort;
class HeldPause;
class StaticText;
class WindowDrawnControl;

// The main window, built from its window description (kelvaror.ui): the table picture, the
// message area, 37 hotspots, the reset button, two pointers and 36 coin overlays. Clicks are
// bound to the advice engine's handlers by the names the description stores.
class Tkelvaror : public QWidget {
    Q_OBJECT

public:
    static constexpr int kControlCount = kelvaror::window_facts::kControlCount;

    // `now`: the clock the notes and the zero pause run by, the monotonic one unless a test
    // injects its own to step them.
    explicit Tkelvaror(kelvaror::AdviceState& state = kelvaror::adviceState,
                       AnimationClock::Now now = {}, QWidget* parent = nullptr);
    ~Tkelvaror() override;

    kelvaror::AdviceEngine& engine() { return *engine_; }
    const kelvaror::AdviceEngine& engine() const { return *engine_; }
    ControlPort& port() { return *port_; }
    AnimationClock& animationClock() { return *clock_; }
    HeldPause& zeroPause() { return *zeroPause_; } // what the port's pause starts
    const HeldPause& zeroPause() const { return *zeroPause_; }
    StaticText* messaggi() const;

    // Checks a built control tree against what the window needs: every control by name and
    // kind, each hotspot bound to its own number's handler, no binding the engine does not
    // know, every picture readable. Throws std::runtime_error naming the window class, so a
    // broken description stops start-up; public so that breakage can be tested.
    static void checkDescription(const QWidget& root, kelvaror::AdviceEngine& engine);
    // The period of the coin animation, which every coin overlay of the description stores.
    // Throws like checkDescription when they disagree or the period is not positive.
    static int coinPeriod(const QWidget& root);

    // How a handler's failure reaches the user (a message box under the application's title);
    // tests record it instead.
    using FailureReporter = std::function<void(const QString& message)>;
    void setFailureReporter(FailureReporter reporter) { reportFailure_ = std::move(reporter); }

signals:
    // A handler has run to its end, or as far as it got before it failed: the engine's state
    // and what the window shows may have changed.
    void handled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void stackTextsOverPictures();
    void drawPicturesHere();
    // The pictures to draw in `part`, bottom first. `wholePixels`: the painter maps the
    // window's pixels onto whole device pixels.
    std::span<WindowDrawnControl* const> picturesSeenIn(const QRect& part, bool wholePixels) const;
    static bool mapsToWholePixels(const QTransform& toDevice);
    void bindEvents();
    void runHandler(const kelvaror::AdviceEngine::Handler& handler, kelvaror::Sender sender);
    void guard(const std::function<void()>& part);
    std::function<void()> afterwardsHandled(std::function<void()> part);

    PictureCanvas canvas_{*this};
    std::unique_ptr<Ui::Tkelvaror> ui_;
    ClickRule clickRule_;
    AnimationClock* clock_ = nullptr;
    HeldPause* zeroPause_ = nullptr;
    std::vector<WindowDrawnControl*> pictures_; // drawn by the window, bottom first
    std::unique_ptr<ControlPort> port_;
    std::unique_ptr<kelvaror::AdviceEngine> engine_;
    FailureReporter reportFailure_;
};
