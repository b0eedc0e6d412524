// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The names the window description (ui/kelvaror.ui) gives the window and the controls that the
// engine, the window, accessibility, the artwork and the backtest reach by name.
namespace kelvaror {

inline constexpr char kWindowName[] = "kelvaror";
inline constexpr char kTableName[] = "sfondo";
inline constexpr char kMessageName[] = "messaggi";
inline constexpr char kAnalysisName[] = "Analisi"; // hidden, bound to the analysis handler
inline constexpr char kResetName[] = "Tastoreset";
// The pointing hands beside the two halves of the table, each with its pile of bank notes.
inline constexpr char kLowHandName[] = "Tmanoqui1";
inline constexpr char kLowPileName[] = "Tsoldi1";
inline constexpr char kHighHandName[] = "Tmanoqui2";
inline constexpr char kHighPileName[] = "Tsoldi2";

// Control and handler names follow one pattern per number; zero's handler is the one
// capitalised name and zero has no coin overlay.
std::string hotspotName(int n);
std::string handlerName(int n);
std::string overlayName(int n); // empty for zero

} // namespace kelvaror
