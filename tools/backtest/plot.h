// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plot_series.h"
#include "report.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvaror::backtest {

// The size of the picture, in pixels.
inline constexpr int kPlotWidth = 1280;
inline constexpr int kPlotHeight = 720;
// Columns a long curve of bets is cut into: never fewer than the picture has pixels across.
inline constexpr std::size_t kPlotColumns = 2 * kPlotWidth;

// Everything the picture shows, worked out without any drawing library.
struct Plot {
    std::string title;
    std::vector<NetPoint> curve; // from (0, 0), in the order of the bets
    std::string curveCaption;    // what the points of the curve are
    Stakes stakes;
    std::string netCaption;    // the final net, as the report prints it
    std::string returnCaption; // the return with its interval, and the house edge
};

Plot makePlot(const Source& source, const Stakes& stakes, const Tally& tally,
              std::vector<NetPoint> curve, std::string curveCaption);

// On a fair wheel, after `bets` shots: the expected net and its standard deviation, in units.
double expectedNet(double bets, const Stakes& stakes);
double netStandardDeviation(double bets, const Stakes& stakes);

// Writes the picture to `path` (PNG or SVG by its suffix) whole or not at all. Returns why it
// could not.
using PlotWriter = std::function<std::optional<std::string>(const Plot&, const std::string& path)>;

// Whether `path` names a kind of picture a writer makes.
bool isPlotFileName(const std::string& path);

} // namespace kelvaror::backtest
