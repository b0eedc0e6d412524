// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "advice_engine.h"
#include "outcome.h"
#include "protocol.h"
#include "tally.h"

namespace kelvaror::backtest {

// A window that shows nothing and remembers what a player would read off the screen: which
// pointing hand is up, and whether the last message was the reset. The zero pause is free.
class AdviceWindow : public WindowPort {
public:
    void SetVisible(std::string_view control, bool visible) override;
    void setCaption(std::string_view text) override;
    void pause(int, std::function<void()> resume) override { resume(); }
    std::string localTimeText() override { return {}; }

    bool lowHandUp = false;
    bool highHandUp = false;
    bool resetShown = false;
};

// Everything the player carries from one spin to the next. The window's advice state is part
// of it only while the player enters spins: while he watches or bets he leaves the window
// alone, and he presses reset before he enters again.
struct PlayerState {
    enum class Phase : std::uint8_t { Watching, Entering, Betting };
    Phase phase = Phase::Watching;
    int seen = 0;          // spins watched, or shots played, in this phase
    bool betLow = false;   // betting on 1-18 rather than 19-36
    bool midCycle = false; // some spin came since the last reset
    AdviceState window;
    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

// The player following the real engine through its window: clicks the spins it enters,
// reads the advice off the screen, presses reset when the protocol says so. Slow (the engine
// builds strings for every control it touches); the fast players are tables of its moves.
class EnginePlayer {
public:
    explicit EnginePlayer(Protocol protocol); // at a fresh reset
    EnginePlayer(Protocol protocol, const PlayerState& state);

    Outcome feed(int spin); // spin must be 0..36
    PlayerState state() const;
    bool midCycle() const { return state_.midCycle; }
    void closeSession();
    const Tally& tally() const { return tally_; }

private:
    using Phase = PlayerState::Phase;
    void startCycle();
    Outcome enter(int spin);

    Protocol protocol_;
    AdviceWindow window_;
    PlayerState state_; // the engine plays on state_.window
    AdviceEngine engine_{window_, state_.window};
    Tally tally_;
};

} // namespace kelvaror::backtest
