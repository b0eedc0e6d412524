// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kelvaror::texts {

inline constexpr const char* kTimePrefix = "Time: ";
inline constexpr const char* kZeroFound = "You Have Found 0 !!!!!";
inline constexpr const char* kBetHigh = " Please Bet For 5 Shots...From 19 To 36!!!";
inline constexpr const char* kBetLow = " Please Bet For 5 Shots...From 1 To 18!!!";
inline constexpr const char* kSpinAgain = " Please Spin Again The Roulette Without Betting!!!";
inline constexpr const char* kResetDone = " Kelvaro Has Been Resetted!";
// The instructions shown at start are the window's own text, in its description (kelvaror.ui):
// the engine only ever replaces them.

} // namespace kelvaror::texts
