/*
 * Turns the player's protocol into a finite state machine and counts what the spins do to it. The
 * constructor works out the move for each pair of state and number once and keeps it in two flat
 * tables with one row per state; feed then only looks up the cell, moves to the next row and adds
 * the outcome to a running tally. Row 0 is the fresh reset, so cycles end by returning there.
 * Counts gathered per table cell can be turned into a tally through addCounts, with the same rules
 * as spin by spin.
 */
#include "protocol.h"

#include "numbers.h"
#include "pair_analysis.h"

#include <array>
#include <cassert>
#include <iterator>
#include <stdexcept>

namespace kelvaror::backtest {

// A zero on a bet goes to zeroBets and not to losses, so whoever wants all the shots that did not
// win must add the two. The unfinished counter is left alone here, since no single spin shows that
// a run was cut off.
void Tally::add(Outcome outcome, std::uint64_t times) {
    // Per step: the phase the spin belongs to, and what it counts as within that phase.
    struct Counters {
        std::uint64_t Tally::*phase;
        std::uint64_t Tally::*event;
    };
    static constexpr Counters kCounters[] = {
        {&Tally::watched, nullptr},                 // Watched
        {&Tally::clicked, nullptr},                 // Selected
        {&Tally::clicked, &Tally::zeroResets},      // ZeroReset
        {&Tally::clicked, &Tally::adviceLow},       // AdviceLow
        {&Tally::clicked, &Tally::adviceHigh},      // AdviceHigh
        {&Tally::clicked, &Tally::adviceShortcut},  // AdviceShortcut
        {&Tally::clicked, &Tally::adviceSpinAgain}, // AdviceSpinAgain
        {&Tally::betSpins, &Tally::wins},           // BetWon
        {&Tally::betSpins, &Tally::losses},         // BetLost
        {&Tally::betSpins, &Tally::zeroBets},       // BetZero
    };
    // The table is indexed by the numeric value of the step, so its rows must keep the order of
    // the enum. This catches a missing row, but not two swapped ones.
    static_assert(std::size(kCounters) == static_cast<std::size_t>(Step::BetZero) + 1);
    const Counters& c = kCounters[static_cast<std::size_t>(outcome.step)];
    spins += times;
    this->*c.phase += times;
    if (c.event)
        this->*c.event += times;
    if (outcome.cycleEnd)
        cycles += times;
}

Tally& Tally::operator+=(const Tally& o) {
    spins += o.spins;
    watched += o.watched;
    clicked += o.clicked;
    betSpins += o.betSpins;
    adviceLow += o.adviceLow;
    adviceHigh += o.adviceHigh;
    adviceShortcut += o.adviceShortcut;
    adviceSpinAgain += o.adviceSpinAgain;
    zeroResets += o.zeroResets;
    cycles += o.cycles;
    unfinished += o.unfinished;
    wins += o.wins;
    losses += o.losses;
    zeroBets += o.zeroBets;
    return *this;
}

namespace {

// Index of each paired number among the 30, -1 for the others.
constexpr std::array<int, kNumberCount> pairedIndices() {
    std::array<int, kNumberCount> index{};
    int next = 0;
    for (int n = 0; n < kNumberCount; ++n)
        index[n] = groupOf(n) == Group::Paired ? next++ : -1;
    return index;
}
constexpr auto kPairedIndex = pairedIndices();
constexpr int kPairedCount = 30;
static_assert(kPairedIndex[35] == kPairedCount - 1);

// Player states, numbered so that 0 is always the fresh reset:
//   [0, W)            watching, k spins seen
//   W                 entering, nothing selected (fresh when W == 0)
//   W + 1 + i         entering, paired number i selected as the first of the pair
//   W + 31 + s*S + j  betting on side s (0 low, 1 high), j shots played
struct Layout {
    int watched, shots;
    int entering() const { return watched; }
    int selected(int number) const { return watched + 1 + kPairedIndex[number]; }
    int betting(int side, int played) const {
        return watched + 1 + kPairedCount + side * shots + played;
    }
    int count() const { return betting(2, 0); }
};

// The inverse of Layout::selected. The subtraction leaves the pair index only as long as 1 is the
// first paired number, with index 0.
int selectedNumber(int state, const Layout& layout) {
    const int i = state - layout.selected(1);
    for (int n = 0; n < kNumberCount; ++n)
        if (kPairedIndex[n] == i)
            return n;
    assert(false);
    return 0;
}

struct Transition {
    int next;
    Outcome outcome;
};

Transition transition(int state, int spin, const Layout& L) {
    constexpr int kFresh = 0;
    // While watching, the number has no effect, not even a zero. The last watched spin leads to
    // state W, where clicking starts.
    if (state < L.entering())
        return {state + 1, {Step::Watched, false}};
    if (state < L.betting(0, 0)) {
        // A zero or a shortcut number settles the matter at once, whether or not a first number is
        // already selected.
        switch (groupOf(spin)) {
        case Group::Zero:
            return {kFresh, {Step::ZeroReset, true}};
        case Group::Shortcut:
            return {L.betting(1, 0), {Step::AdviceShortcut, false}};
        case Group::Paired:
            break;
        }
        if (state == L.entering())
            return {L.selected(spin), {Step::Selected, false}};
        switch (analysePair(selectedNumber(state, L), spin).advice) {
        case Advice::SpinAgain:
            return {kFresh, {Step::AdviceSpinAgain, true}};
        case Advice::BetLow:
            return {L.betting(0, 0), {Step::AdviceLow, false}};
        case Advice::BetHigh:
            return {L.betting(1, 0), {Step::AdviceHigh, false}};
        }
    }
    // With W = 3 and S = 5 betting starts at state 34. State 41 has offset 7: side 1, and this
    // spin is shot 3, so the next state is 42. From state 43 the spin is shot 5, the last, and
    // leads back to 0.
    const int offset = state - L.betting(0, 0);
    const int side = offset / L.shots;
    const int played = offset % L.shots + 1;
    const bool last = played == L.shots;
    const int next = last ? kFresh : L.betting(side, played);
    // Tested before the sides, or a zero would pass for a low number.
    if (spin == 0)
        return {next, {Step::BetZero, last}};
    const bool won = side == 0 ? spin <= 18 : spin >= 19;
    return {next, {won ? Step::BetWon : Step::BetLost, last}};
}

} // namespace

TableMachine::TableMachine(Protocol protocol) {
    if (protocol.watched < 0 || protocol.watched > kMaxWatched || protocol.shots < 1 ||
        protocol.shots > kMaxShots)
        throw std::invalid_argument("kelvaror-backtest: protocol out of range");
    const Layout layout{protocol.watched, protocol.shots};
    const auto size = static_cast<std::size_t>(layout.count()) * kNumberCount;
    next_.resize(size);
    outcome_.resize(size);
    for (int state = 0; state < layout.count(); ++state)
        for (int spin = 0; spin < kNumberCount; ++spin) {
            const Transition t = transition(state, spin, layout);
            const std::size_t i = static_cast<std::size_t>(state) * kNumberCount + spin;
            // Stored as the start of the next row, already multiplied, so that feed finds a cell
            // with one addition.
            next_[i] = static_cast<std::uint32_t>(t.next * kNumberCount);
            outcome_[i] = t.outcome;
        }
}

Outcome TableMachine::feed(int spin) {
    assert(isValidNumber(spin));
    // The index is fixed before row_ moves on, so the outcome returned belongs to the state the
    // spin found.
    const std::size_t i = row_ + static_cast<std::uint32_t>(spin);
    row_ = next_[i];
    tally_.add(outcome_[i]);
    return outcome_[i];
}

void TableMachine::closeSession() {
    if (midCycle())
        ++tally_.unfinished;
    row_ = 0;
}

// counts needs one entry per table cell, at row plus spin, and lastRow is the row where the run
// stopped. Any row but 0 means a cycle was still open, even if the player was only watching.
void TableMachine::addCounts(const std::uint64_t* counts, std::uint32_t lastRow,
                             Tally& tally) const {
    for (std::size_t i = 0; i < outcome_.size(); ++i)
        if (counts[i] != 0)
            tally.add(outcome_[i], counts[i]);
    if (lastRow != 0)
        ++tally.unfinished;
}

} // namespace kelvaror::backtest
