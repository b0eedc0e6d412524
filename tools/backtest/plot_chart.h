// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot.h"

namespace kelvaror::backtest {

// The writer --plot uses: Qt Charts on the offscreen platform where the tool is built with
// Qt, none where it is not.
PlotWriter chartWriter();

// The writer itself, at any size (Qt builds only).
std::optional<std::string> writeChart(const Plot& plot, const std::string& path, int width,
                                      int height);

} // namespace kelvaror::backtest
