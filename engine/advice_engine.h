// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "advice_state.h"
#include "pair_analysis.h"
#include "window_port.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaror {

// The control that raised an event. Handlers take it to keep the event signature, and
// never look at it.
using Sender = const void*;

// The click handlers. Every effect on screen goes through the WindowPort; every decision is
// taken on the AdviceState, which the engine does not own.
class AdviceEngine {
public:
    using Handler = std::function<void(Sender)>;

    explicit AdviceEngine(WindowPort& window, AdviceState& state = adviceState);

    void Button0Click(Sender sender);
    void TastoresetClick(Sender sender);
    void AnalisiClick(Sender sender);
    // The handler of a number 1..36 (button1Click..button36Click); 0 goes to Button0Click.
    void numberClick(int number, Sender sender);

    // Entry for code that feeds numbers (tools, replays): refuses anything outside 0..36
    // with std::out_of_range before touching the state.
    void click(int number);

    // Looks a handler up by the name a window description stores for an event
    // ("button7Click", "TastoresetClick", ...). Returns an empty Handler for unknown names.
    Handler handler(std::string_view name);

    const AdviceState& state() const { return state_; }
    // Takes up a state handed over from an earlier run of the same window (a reloaded page),
    // whose controls are shown as that state left them.
    void restore(const AdviceState& state) { state_ = state; }

    // Every control the handlers show or hide: the pointers' hands and piles, the notes.
    static std::vector<std::string> toggledControls();

private:
    void pairedClick(int number);
    void shortcutClick(int number);
    void showAdvice(Advice advice);
    void setTimedMessage(const char* sentence);

    WindowPort& window_;
    AdviceState& state_;
};

} // namespace kelvaror
