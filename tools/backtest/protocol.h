#pragma once

#include <cstdint>
#include <vector>

namespace kelvaror::backtest {

// How the player follows the window: after every reset the next `watched` spins are only
// watched; every later spin is clicked until an advice; a bet advice is played for `shots`
// spins, then the player resets.
struct Protocol {
    int watched = 3;
    int shots = 5;
};

inline constexpr int kMaxWatched = 1000;
inline constexpr int kMaxShots = 1000;

// What one spin did to the player following the window.
enum class Step : std::uint8_t {
    Watched,         // seen after a reset and not entered
    Selected,        // entered; a paired number still waiting for its partner
    ZeroReset,       // zero entered before an advice: the window reset itself
    AdviceLow,       // entered; completes a pair advising 1-18
    AdviceHigh,      // entered; completes a pair advising 19-36
    AdviceShortcut,  // entered; a shortcut number advising 19-36 at once
    AdviceSpinAgain, // entered; completes a pair advising to spin again
    BetWon,          // a shot on the advised half, won
    BetLost,         // a shot lost to a number of the other half
    BetZero,         // a shot lost to zero (half back under la partage)
};

struct Outcome {
    Step step = Step::Watched;
    bool cycleEnd = false; // the player is back to a fresh reset after this spin
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Counts over a run of spins. Everything the report shows derives from these integers,
// so sums over blocks and threads are exact and independent of their order.
struct Tally {
    std::uint64_t spins = 0;
    std::uint64_t watched = 0;
    std::uint64_t clicked = 0;
    std::uint64_t betSpins = 0;
    std::uint64_t adviceLow = 0;
    std::uint64_t adviceHigh = 0; // from a pair
    std::uint64_t adviceShortcut = 0;
    std::uint64_t adviceSpinAgain = 0;
    std::uint64_t zeroResets = 0;
    std::uint64_t cycles = 0;     // completed: back to a fresh reset
    std::uint64_t unfinished = 0; // sessions whose spins ran out in the middle of a cycle
    std::uint64_t wins = 0;
    std::uint64_t losses = 0; // to the other half; zero is counted apart
    std::uint64_t zeroBets = 0;

    void add(Outcome outcome, std::uint64_t times = 1);
    std::uint64_t bets() const { return wins + losses + zeroBets; }
    Tally& operator+=(const Tally& other);
    friend bool operator==(const Tally&, const Tally&) = default;
};

// The player as a table-driven state machine: one row of 37 transitions per player state,
// built once from analysePair and the window's rules. This is the fast path; EnginePlayer
// is the same player driving the real engine, and the two are checked against each other.
class TableMachine {
public:
    explicit TableMachine(Protocol protocol);

    Outcome feed(int spin); // spin must be 0..36
    bool midCycle() const { return row_ != 0; }
    // Ends a session: an unfinished cycle is counted and the player starts afresh.
    void closeSession();

    // Per-transition counters for the hot loop: index = row + spin.
    std::size_t transitionCount() const { return next_.size(); }
    const std::uint32_t* nextRows() const { return next_.data(); }
    // Adds counted transitions (and the session's end in `lastRow`) to `tally`.
    void addCounts(const std::uint64_t* counts, std::uint32_t lastRow, Tally& tally) const;

    const Tally& tally() const { return tally_; }
    Tally& tally() { return tally_; }

private:
    std::vector<std::uint32_t> next_; // next state's row offset (state * 37)
    std::vector<Outcome> outcome_;
    std::uint32_t row_ = 0; // state 0 is the fresh reset
    Tally tally_;
};

} // namespace kelvaror::backtest
