// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "advice_engine.h"

#include "control_names.h"
#include "numbers.h"
#include "texts.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace kelvaror {

namespace {
// Time in milliseconds that the zero message stays up before the reset runs.
constexpr int kZeroPauseMs = 2000;
} // namespace

AdviceEngine::AdviceEngine(WindowPort& window, AdviceState& state)
    : window_(window), state_(state) {}

// The time and the sentence are joined with nothing between them, so the sentences passed here
// begin with a space of their own.
void AdviceEngine::setTimedMessage(const char* sentence) {
    window_.setCaption(std::string(texts::kTimePrefix) + window_.localTimeText() + sentence);
}

void AdviceEngine::Button0Click(Sender sender) {
    // Once an advice stands, a zero is ignored and the advice stays on the screen until a reset.
    if (state_.TEST == 1)
        return;
    window_.setCaption(texts::kZeroFound);
    // The state keeps its values during the pause. The reset runs later from the window's event
    // loop, so this engine must still exist by then.
    window_.pause(kZeroPauseMs, [this, sender] { TastoresetClick(sender); });
}

void AdviceEngine::TastoresetClick(Sender) {
    state_.TEST = 0;
    state_.RISULTATO = 0;
    state_.NUMERO1 = 0;
    state_.NUMERO2 = 0;
    for (const char* control : {kLowHandName, kLowPileName, kHighHandName, kHighPileName})
        window_.SetVisible(control, false);
    // Starts at 1 because zero has no overlay, and its overlay name is an empty string.
    for (int n = 1; n <= kHighestNumber; ++n)
        window_.SetVisible(overlayName(n), false);
    setTimedMessage(texts::kResetDone);
}

void AdviceEngine::AnalisiClick(Sender) {
    if (state_.TEST == 1)
        return;
    // 19 and 23 add up to 42, which folds to 6; both are odd, so the advice is to bet low.
    const PairVerdict verdict = analysePair(state_.NUMERO1, state_.NUMERO2);
    state_.RISULTATO = verdict.foldedSum;
    showAdvice(verdict.advice);
    // Set after a "spin again" too, so the next pair is analysed only after a reset.
    state_.TEST = 1;
}

// The two bet cases do not hide the other half's pointers. AnalisiClick comes here only while TEST
// is 0, and shortcutClick, which also shows pointers, sets TEST to 1.
void AdviceEngine::showAdvice(Advice advice) {
    switch (advice) {
    case Advice::SpinAgain:
        for (const char* control : {kHighHandName, kHighPileName, kLowHandName, kLowPileName})
            window_.SetVisible(control, false);
        setTimedMessage(texts::kSpinAgain);
        break;
    case Advice::BetLow:
        window_.SetVisible(kLowHandName, true);
        window_.SetVisible(kLowPileName, true);
        setTimedMessage(texts::kBetLow);
        break;
    case Advice::BetHigh:
        window_.SetVisible(kHighHandName, true);
        window_.SetVisible(kHighPileName, true);
        setTimedMessage(texts::kBetHigh);
        break;
    }
}

void AdviceEngine::numberClick(int number, Sender sender) {
    switch (groupOf(number)) {
    case Group::Zero:
        Button0Click(sender);
        break;
    case Group::Paired:
        pairedClick(number);
        // Further clicks also pass this test once a pair is complete; AnalisiClick then returns at
        // once because TEST is 1.
        if (state_.NUMERO1 != 0 && state_.NUMERO2 != 0)
            AnalisiClick(sender);
        break;
    case Group::Shortcut:
        shortcutClick(number);
        break;
    }
}

// Numbers are stored even after an advice, only without showing their note: 5, 7, 11 leaves 5 and
// 11 in the state while RISULTATO keeps the 12 of the first pair. The same number twice counts as
// a pair.
void AdviceEngine::pairedClick(int number) {
    if (state_.TEST == 0)
        window_.SetVisible(overlayName(number), true);
    if (state_.NUMERO1 == 0)
        state_.NUMERO1 = number;
    else
        state_.NUMERO2 = number;
}

// Works without looking at the stored numbers and replaces an advice already given, which is why
// the low pointers are hidden here. NUMERO1, NUMERO2 and RISULTATO stay as they were.
void AdviceEngine::shortcutClick(int number) {
    if (state_.TEST == 0)
        window_.SetVisible(overlayName(number), true);
    window_.SetVisible(kHighHandName, true);
    window_.SetVisible(kHighPileName, true);
    window_.SetVisible(kLowHandName, false);
    window_.SetVisible(kLowPileName, false);
    setTimedMessage(texts::kBetHigh);
    state_.TEST = 1;
}

void AdviceEngine::click(int number) {
    if (!isValidNumber(number))
        throw std::out_of_range("kelvaror: no such roulette number: " + std::to_string(number) +
                                " (expected 0 to 36)");
    numberClick(number, nullptr);
}

std::vector<std::string> AdviceEngine::toggledControls() {
    std::vector<std::string> controls{kLowHandName, kLowPileName, kHighHandName, kHighPileName};
    for (int n = 1; n <= kHighestNumber; ++n)
        controls.push_back(overlayName(n));
    return controls;
}

AdviceEngine::Handler AdviceEngine::handler(std::string_view name) {
    if (name == "TastoresetClick")
        return [this](Sender s) { TastoresetClick(s); };
    if (name == "AnalisiClick")
        return [this](Sender s) { AnalisiClick(s); };
    // A number's handler carries the number in its name: read it there and check that the
    // whole name is that number's, rather than build the 37 names in turn (the window looks up
    // every binding as it is built).
    int n = -1;
    // Parsing stops at the first character that is no digit, so "button12Click" gives 12. Without
    // digits n stays -1 and fails the range check below.
    if (const auto digits = name.find_first_of("0123456789"); digits != std::string_view::npos)
        std::from_chars(name.data() + digits, name.data() + name.size(), n);
    // Comparing the whole name refuses near misses: "button07Click" also reads as 7, but the name
    // of 7 is "button7Click".
    if (n >= kLowestNumber && n <= kHighestNumber && name == handlerName(n))
        return [this, n](Sender s) { numberClick(n, s); };
    return {};
}

} // namespace kelvaror
