// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine_player.h"

#include "control_names.h"
#include "numbers.h"
#include "texts.h"

#include <stdexcept>

namespace kelvaror::backtest {

void AdviceWindow::SetVisible(std::string_view control, bool visible) {
    if (control == kLowHandName)
        lowHandUp = visible;
    else if (control == kHighHandName)
        highHandUp = visible;
}

void AdviceWindow::setCaption(std::string_view text) {
    resetShown = text.ends_with(texts::kResetDone);
}

EnginePlayer::EnginePlayer(Protocol protocol) : protocol_(protocol) {
    if (!isPlayable(protocol))
        throw std::invalid_argument("kelvaror-backtest: protocol out of range");
    engine_.TastoresetClick(nullptr);
    startCycle();
}

// No reset click: the window's hands are down in every state the player can be in while he
// enters spins, and the engine's state is taken over as it was.
EnginePlayer::EnginePlayer(Protocol protocol, const PlayerState& state)
    : protocol_(protocol), state_(state) {
    if (!isPlayable(protocol))
        throw std::invalid_argument("kelvaror-backtest: protocol out of range");
}

PlayerState EnginePlayer::state() const {
    // What no later spin depends on is left out, so that states that play alike are equal.
    return {state_.phase, state_.seen, state_.phase == Phase::Betting && state_.betLow,
            state_.midCycle, state_.phase == Phase::Entering ? state_.window : AdviceState{}};
}

void EnginePlayer::startCycle() {
    state_.phase = protocol_.watched > 0 ? Phase::Watching : Phase::Entering;
    state_.seen = 0;
    state_.midCycle = false;
}

Outcome EnginePlayer::feed(int spin) {
    if (!isValidNumber(spin))
        throw std::out_of_range("kelvaror-backtest: no such roulette number");
    state_.midCycle = true;
    Outcome outcome;
    switch (state_.phase) {
    case Phase::Watching:
        if (++state_.seen == protocol_.watched)
            state_.phase = Phase::Entering;
        outcome = {Step::Watched, false};
        break;
    case Phase::Entering:
        outcome = enter(spin);
        break;
    case Phase::Betting: {
        const bool won = state_.betLow ? (spin >= 1 && spin <= 18) : spin >= 19;
        const bool last = ++state_.seen == protocol_.shots;
        outcome = {spin == 0 ? Step::BetZero : won ? Step::BetWon : Step::BetLost, last};
        if (last) {
            engine_.TastoresetClick(nullptr);
            startCycle();
        }
        break;
    }
    }
    tally_.add(outcome);
    return outcome;
}

Outcome EnginePlayer::enter(int spin) {
    window_.resetShown = false;
    engine_.click(spin);
    if (window_.resetShown) { // zero before an advice: the window reset on its own
        startCycle();
        return {Step::ZeroReset, true};
    }
    if (state_.window.TEST == 0)
        return {Step::Selected, false};
    if (window_.lowHandUp || window_.highHandUp) {
        state_.betLow = window_.lowHandUp;
        state_.phase = Phase::Betting;
        state_.seen = 0;
        if (state_.betLow)
            return {Step::AdviceLow, false};
        // A shortcut number advises without completing a pair.
        return {state_.window.NUMERO2 == 0 ? Step::AdviceShortcut : Step::AdviceHigh, false};
    }
    engine_.TastoresetClick(nullptr); // spin again: reset and watch again
    startCycle();
    return {Step::AdviceSpinAgain, true};
}

void EnginePlayer::closeSession() {
    if (state_.midCycle)
        ++tally_.unfinished;
    engine_.TastoresetClick(nullptr);
    startCycle();
}

} // namespace kelvaror::backtest
