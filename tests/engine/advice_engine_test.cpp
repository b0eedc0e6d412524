// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "advice_engine.h"
#include "control_names.h"
#include "recording_window.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <stdexcept>

using namespace kelvaror;

namespace {

// The expected messages carry the time 21:05:07, which the window reports until a test sets its
// clock. A test that moves the clock can therefore tell a caption left from an earlier advice from
// a freshly written one.
const std::string kLow = "Time: 21:05:07 Please Bet For 5 Shots...From 1 To 18!!!";
const std::string kHigh = "Time: 21:05:07 Please Bet For 5 Shots...From 19 To 36!!!";
const std::string kReset = "Time: 21:05:07 Kelvaro Has Been Resetted!";

// Each test gets its own state, window and engine. The engine works on the fixture's state and
// window by reference, so a test reads the results directly from them after each click.
class Engine : public ::testing::Test {
protected:
    AdviceState state;
    RecordingWindow window;
    // Declared after the two objects it refers to, because members are built in declaration order
    // and destroyed in reverse.
    AdviceEngine engine{window, state};

    void clicks(std::initializer_list<int> numbers) {
        for (int n : numbers)
            engine.click(n);
    }
    // Operations recorded from now on only.
    void forget() { window.ops.clear(); }
};

TEST_F(Engine, FirstPairedClickSelectsWithoutAnalysing) {
    clicks({7});
    // The first two values are the selected pair, the third is their sum, and the fourth turns to
    // 1 once an analysis has run. One number fills only the first place.
    EXPECT_EQ(state, (AdviceState{7, 0, 0, 0}));
    EXPECT_EQ(window.ops, (std::vector<std::string>{"show dollaro7"}));
    EXPECT_EQ(window.caption, "instructions");
}

TEST_F(Engine, SameNumberTwiceFormsAPair) {
    clicks({7, 7});
    // A repeated number counts as the second of the pair: 7 + 7 = 14, which advises the low half.
    EXPECT_EQ(state, (AdviceState{7, 7, 14, 1}));
    EXPECT_EQ(window.caption, kLow);
}

TEST_F(Engine, SpinAgainKeepsTheFoldedSumAndShowsNoPointer) {
    clicks({1, 2});
    // 1 + 2 = 3 leads to the spin-again message, yet the fourth value is still 1, so this outcome
    // also counts as an advice given.
    EXPECT_EQ(state, (AdviceState{1, 2, 3, 1}));
    EXPECT_EQ(window.visible, (std::set<std::string>{"dollaro1", "dollaro2"}));
}

TEST_F(Engine, AdvisedStateIgnoresPairedClicksOnScreen) {
    clicks({5, 7});
    forget();
    // Moving the clock exposes a repeated analysis: it would write a caption with 21:06:00, while
    // the check below expects the old 21:05:07.
    window.clock = "21:06:00";
    clicks({9});
    EXPECT_TRUE(window.ops.empty());
    // 9 replaces 7 in the second place, but the sum stays 5 + 7 = 12 because nothing is analysed
    // again.
    EXPECT_EQ(state, (AdviceState{5, 9, 12, 1}));
    EXPECT_EQ(window.caption, kLow);
}

TEST_F(Engine, ShortcutFirstAdvisesHighAndKeepsPairEmpty) {
    clicks({30});
    EXPECT_EQ(window.visible, (std::set<std::string>{"dollaro30", "Tmanoqui2", "Tsoldi2"}));
    EXPECT_EQ(window.caption, kHigh);
    // A shortcut number advises on its own: it sets the fourth value without entering the pair or
    // the sum.
    EXPECT_EQ(state, (AdviceState{0, 0, 0, 1}));

    forget();
    clicks({5});
    EXPECT_TRUE(window.ops.empty());
    EXPECT_EQ(state, (AdviceState{5, 0, 0, 1}));
    clicks({8});
    EXPECT_TRUE(window.ops.empty());
    // Later paired clicks still fill both places silently. The sum stays 0, not 13, since the
    // shortcut's advice already stands.
    EXPECT_EQ(state, (AdviceState{5, 8, 0, 1}));
}

TEST_F(Engine, ShortcutAfterPairedNumber) {
    clicks({3, 34});
    EXPECT_EQ(window.visible,
              (std::set<std::string>{"dollaro3", "dollaro34", "Tmanoqui2", "Tsoldi2"}));
    // 34 does not become the second of the pair, so 3 stays alone and no sum is formed.
    EXPECT_EQ(state, (AdviceState{3, 0, 0, 1}));
}

TEST_F(Engine, TwoShortcutsInARowShowOnlyTheFirstOverlay) {
    clicks({25});
    window.clock = "21:05:09";
    clicks({27});
    EXPECT_TRUE(window.visible.count("dollaro25"));
    EXPECT_FALSE(window.visible.count("dollaro27"));
    // The new time shows that the second shortcut does write its message again, even though its
    // overlay is left out.
    EXPECT_EQ(window.caption, "Time: 21:05:09 Please Bet For 5 Shots...From 19 To 36!!!");
}

// The order in which a handler acts on the window, for every handler whose steps are ordered:
// the overlay before the analysis, each pointer's pictures, the overlays by number, the
// message last; zero's message before its pause, and the reset after it.
TEST_F(Engine, HandlersActOnTheWindowInTheirOrder) {
    // A full reset is 41 operations: four pointer pictures hidden, then 36 overlays in ascending
    // order, then the message. All are hidden whether or not they were showing.
    const std::vector<std::string> reset = [] {
        std::vector<std::string> ops{"hide Tmanoqui1", "hide Tsoldi1", "hide Tmanoqui2",
                                     "hide Tsoldi2"};
        for (int n = 1; n <= 36; ++n)
            ops.push_back("hide dollaro" + std::to_string(n));
        ops.push_back("text " + kReset);
        return ops;
    }();
    const auto then = [](std::vector<std::string> first, const std::vector<std::string>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    // Lies outside 0 to 36, the numbers click accepts, so it cannot be mistaken for a real click
    // in the table.
    constexpr int kResetButton = -1;
    struct Case {
        const char* what;
        std::vector<int> before;
        int click; // or kResetButton
        std::vector<std::string> ops;
    };
    // The pairs cover the three outcomes: 7 + 5 = 12 advises low, 17 + 19 = 36 advises high and 1
    // + 2 = 3 says to spin again. Each list holds only what the last click does, not the clicks
    // before it.
    const Case cases[] = {
        {"pair advising 1-18",
         {7},
         5,
         {"show dollaro5", "show Tmanoqui1", "show Tsoldi1", "text " + kLow}},
        {"pair advising 19-36",
         {17},
         19,
         {"show dollaro19", "show Tmanoqui2", "show Tsoldi2", "text " + kHigh}},
        {"pair advising to spin again",
         {1},
         2,
         {"show dollaro2", "hide Tmanoqui2", "hide Tsoldi2", "hide Tmanoqui1", "hide Tsoldi1",
          "text Time: 21:05:07 Please Spin Again The Roulette Without Betting!!!"}},
        {"shortcut first",
         {},
         30,
         {"show dollaro30", "show Tmanoqui2", "show Tsoldi2", "hide Tmanoqui1", "hide Tsoldi1",
          "text " + kHigh}},
        {"shortcut after an advice",
         {5, 7},
         32,
         {"show Tmanoqui2", "show Tsoldi2", "hide Tmanoqui1", "hide Tsoldi1", "text " + kHigh}},
        {"reset after an advice", {5, 7}, kResetButton, reset},
        {"zero with one selected",
         {7},
         0,
         then({"text You Have Found 0 !!!!!", "pause 2000"}, reset)},
    };
    for (const Case& c : cases) {
        AdviceState fresh;
        RecordingWindow recorded;
        AdviceEngine run(recorded, fresh);
        for (int n : c.before)
            run.click(n);
        // Drops what the preparing clicks recorded, so the exact comparison sees the tested step
        // alone.
        recorded.ops.clear();
        if (c.click == kResetButton)
            run.TastoresetClick(nullptr);
        else
            run.click(c.click);
        EXPECT_EQ(recorded.ops, c.ops) << c.what;
    }
}

// After a reset that follows an advice, everything is hidden, and the next click behaves as
// the first one after start.
TEST_F(Engine, FirstClickAfterResetIsLikeTheFirst) {
    clicks({5, 7});
    engine.TastoresetClick(nullptr);
    EXPECT_EQ(state, AdviceState{});
    EXPECT_TRUE(window.visible.empty());
    forget();
    clicks({7});
    EXPECT_EQ(window.ops, (std::vector<std::string>{"show dollaro7"}));
    EXPECT_EQ(state, (AdviceState{7, 0, 0, 0}));
}

// Zero before any advice shows its message, pauses, then resets; after an advice it is inert.
struct ZeroCase {
    const char* name;
    std::vector<int> before;
    bool acts;
};

// Takes the parameter interface alone, since Engine already derives from ::testing::Test and
// TestWithParam would bring in a second copy of that base.
class ZeroRule : public Engine, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroRule, ZeroMessagePauseResetOrNothing) {
    for (int n : GetParam().before)
        engine.click(n);
    // Copies taken before the click, so the inert cases can be compared with whatever the earlier
    // clicks left behind.
    const AdviceState before = state;
    const std::string captionBefore = window.caption;
    const auto visibleBefore = window.visible;
    forget();
    engine.click(0);
    if (!GetParam().acts) {
        EXPECT_TRUE(window.ops.empty());
        EXPECT_EQ(state, before);
        EXPECT_EQ(window.caption, captionBefore);
        EXPECT_EQ(window.visible, visibleBefore);
        return;
    }
    // An assertion that ends the test here, because the indexed reads below would run past the end
    // of a shorter list.
    ASSERT_GE(window.ops.size(), 3u);
    EXPECT_EQ(window.ops[0], "text You Have Found 0 !!!!!");
    EXPECT_EQ(window.ops[1], "pause 2000");
    EXPECT_EQ(window.ops[2], "hide Tmanoqui1");
    EXPECT_EQ(window.ops.back(), "text " + kReset);
    EXPECT_EQ(state, AdviceState{});
    EXPECT_TRUE(window.visible.empty());
}

// The last argument names each case after its own label, which GoogleTest requires to be unique
// within the suite and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Zero, ZeroRule,
                         ::testing::Values(ZeroCase{"AtStart", {}, true},
                                           ZeroCase{"OneSelected", {7}, true},
                                           ZeroCase{"AfterPairAdvice", {5, 7}, false},
                                           ZeroCase{"AfterShortcut", {30}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine, ResetAtStartReplacesInstructions) {
    engine.TastoresetClick(nullptr);
    EXPECT_EQ(state, AdviceState{});
    // The caption changes even with nothing selected, so a reset always has a visible effect here.
    EXPECT_EQ(window.caption, kReset);
}

TEST_F(Engine, OutOfRangeNumberIsRefusedAndStateUntouched) {
    clicks({7});
    forget();
    // -1 and 37 are the nearest values outside 0 to 36. The smallest int is included because its
    // negation does not fit in an int.
    for (int bad : {-1, 37, 100, std::numeric_limits<int>::min()}) {
        EXPECT_THROW(engine.click(bad), std::out_of_range) << bad;
    }
    EXPECT_EQ(state, (AdviceState{7, 0, 0, 0}));
    EXPECT_TRUE(window.ops.empty());
}

TEST_F(Engine, HandlersAreFoundByTheirStoredNames) {
    for (int n = 0; n <= 36; ++n)
        EXPECT_TRUE(engine.handler(handlerName(n))) << n;
    EXPECT_TRUE(engine.handler("TastoresetClick"));
    EXPECT_TRUE(engine.handler("AnalisiClick"));
    // Lookup is by exact name: wrong case, leading zeros, extra characters and numbers too large
    // for an int all find nothing. button0Click is unknown too, although zero has a handler under
    // the name handlerName(0) gives.
    for (const char* unknown : {"", "button37Click", "button0Click", "Button1Click", "reset",
                                "button05Click", "button5click", "button5Clicks", "xbutton5Click",
                                "button-5Click", "button5", "button99999999999999999999Click"})
        EXPECT_FALSE(engine.handler(unknown)) << unknown;

    // The found handlers act on this same engine: 5 and 7 form a pair with sum 12 as direct clicks
    // would, and the reset clears it. A null sender is enough for them.
    engine.handler("button5Click")(nullptr);
    engine.handler("button7Click")(nullptr);
    EXPECT_EQ(state, (AdviceState{5, 7, 12, 1}));
    engine.handler("TastoresetClick")(nullptr);
    EXPECT_EQ(state, AdviceState{});
}

} // namespace
