// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "advice_engine.h"
#include "control_names.h"
#include "numbers.h"
#include "recording_window.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelvaror;

namespace {

// Long seeded runs of clicks and resets; after every step the invariants of the advice state
// hold and the screen agrees with it.
TEST(RandomClicks, InvariantsHoldAfterEveryClick) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pick(-1, 36); // -1 stands for the reset button
        AdviceState state;
        RecordingWindow window;
        AdviceEngine engine(window, state);
        for (int step = 0; step < 5000; ++step) {
            const int n = pick(rng);
            if (n < 0)
                engine.TastoresetClick(nullptr);
            else
                engine.click(n);
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            ASSERT_TRUE(state.TEST == 0 || state.TEST == 1);
            for (int field : {state.NUMERO1, state.NUMERO2})
                ASSERT_TRUE(field == 0 || groupOf(field) == Group::Paired) << field;
            ASSERT_TRUE(state.NUMERO2 == 0 || state.NUMERO1 != 0);
            ASSERT_FALSE(state.TEST == 0 && state.NUMERO1 != 0 && state.NUMERO2 != 0);
            ASSERT_TRUE(state.RISULTATO >= 0 && state.RISULTATO <= 36);
            // Pointers only with an advice; never both at once; none before an advice.
            const bool low = window.visible.count("Tmanoqui1");
            const bool high = window.visible.count("Tmanoqui2");
            ASSERT_EQ(low, window.visible.count("Tsoldi1") == 1);
            ASSERT_EQ(high, window.visible.count("Tsoldi2") == 1);
            ASSERT_FALSE(low && high);
            if (state.TEST == 0) {
                ASSERT_FALSE(low || high);
            }
            // Before an advice, the overlays shown are exactly the selected numbers.
            if (state.TEST == 0) {
                std::set<std::string> expected;
                for (int field : {state.NUMERO1, state.NUMERO2})
                    if (field != 0)
                        expected.insert(overlayName(field));
                ASSERT_EQ(window.visible, expected);
            }
        }
    }
}

} // namespace
