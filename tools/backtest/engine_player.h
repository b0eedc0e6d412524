#pragma once

#include "advice_engine.h"
#include "protocol.h"

namespace kelvaror::backtest {

// A window that shows nothing and remembers what a player would read off the screen: which
// pointing hand is up, and whether the last message was the reset. The zero pause is free.
class AdviceWindow : public WindowPort {
public:
    void SetVisible(std::string_view control, bool visible) override;
    void setCaption(std::string_view text) override;
    void pause(int) override {}
    std::string localTimeText() override { return {}; }

    bool lowHandUp = false;
    bool highHandUp = false;
    bool resetShown = false;
};

// The player following the real engine through its window: clicks the spins it enters,
// reads the advice off the screen, presses reset when the protocol says so. Slow (the engine
// builds strings for every control it touches); it is the reference TableMachine is held to.
class EnginePlayer {
public:
    explicit EnginePlayer(Protocol protocol);

    Outcome feed(int spin); // spin must be 0..36
    bool midCycle() const { return spinsInCycle_ != 0; }
    void closeSession();
    const Tally& tally() const { return tally_; }

private:
    enum class Phase { Watching, Entering, Betting };
    void startCycle();
    Outcome enter(int spin);

    Protocol protocol_;
    AdviceWindow window_;
    AdviceState state_;
    AdviceEngine engine_{window_, state_};
    Phase phase_ = Phase::Watching;
    int seen_ = 0; // spins watched, or shots played, in the current phase
    bool betLow_ = false;
    std::uint64_t spinsInCycle_ = 0;
    Tally tally_;
};

} // namespace kelvaror::backtest
