#pragma once

namespace kelvaror::texts {

inline constexpr const char* kTimePrefix = "Time: ";
inline constexpr const char* kZeroFound = "You Have Found 0 !!!!!";
inline constexpr const char* kBetHigh = " Please Bet For 5 Shots...From 19 To 36!!!";
inline constexpr const char* kBetLow = " Please Bet For 5 Shots...From 1 To 18!!!";
inline constexpr const char* kSpinAgain = " Please Spin Again The Roulette Without Betting!!!";
inline constexpr const char* kResetDone = " Kelvaro Has Been Resetted!";
inline constexpr const char* kInstructions =
    "Spin The Roulette 3 Times Without Betting...Then Select 2 Numbers From Kelvaro... Bet "
    "From 0.10$ To 1$ Max To Win !";

} // namespace kelvaror::texts
