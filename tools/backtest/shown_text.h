// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace kelvaror::backtest {

// Bytes from the input as a message shows them: printable ASCII as it is, any other
// character by its code point ("<U+00A0>"), a byte that is not part of valid UTF-8 by its
// value ("<0xF6>"). Nothing invisible or raw reaches the terminal.
std::string shownText(std::string_view bytes);

} // namespace kelvaror::backtest
