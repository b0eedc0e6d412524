// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kelvaror::backtest {

// Works out what the net chart says and the fair-wheel figures it is drawn against, without a
// drawing library. The captions come from one settle() of the whole tally, while the curve is
// taken as given, so the caller must pass a curve and a tally of the same run. The expected net
// and its deviation use settle() on an empty tally, because the house edge depends on the stakes
// alone.
Plot makePlot(const Source& source, const Stakes& stakes, const Tally& tally,
              std::vector<NetPoint> curve, std::string curveCaption) {
    Plot plot;
    plot.title = source.seed ? "simulated, seed " + std::to_string(*source.seed) : source.file;
    plot.curve = std::move(curve);
    plot.curveCaption = std::move(curveCaption);
    plot.stakes = stakes;
    const Returns r = settle(tally, stakes);
    plot.netCaption = "net " + unitsText(r.net, stakes) + " units after " +
                      std::to_string(tally.bets()) + (tally.bets() == 1 ? " bet" : " bets");
    if (!r.mean)
        plot.returnCaption = "no bets were placed";
    else if (!r.low95)
        plot.returnCaption = "return " + percentText(*r.mean) + " (no interval from a single bet)";
    else
        plot.returnCaption = "return " + percentText(*r.mean) + " (95 % CI " +
                             percentText(*r.low95) + " to " + percentText(*r.high95) + ")";
    plot.returnCaption += ", house edge " + percentText(r.houseEdge);
    return plot;
}

double expectedNet(double bets, const Stakes& stakes) {
    // houseEdge is signed from the player's side, so the expected net falls as bets are added.
    return bets * stakes.stake * settle({}, stakes).houseEdge;
}

double netStandardDeviation(double bets, const Stakes& stakes) {
    // One shot on a fair wheel: +1 on 18 numbers, -1 on 18, -zeroLoss on zero.
    const double mean = settle({}, stakes).houseEdge;
    const double loss = zeroLoss(stakes);
    // Mean of the squares less the square of the mean. With a zero loss of 0.5 that is 36.25 / 37
    // - (0.5 / 37)², about 0.9796, so 100 bets of one unit deviate by about 9.9 units.
    const double variance = (36.0 + loss * loss) / 37.0 - mean * mean;
    return stakes.stake * std::sqrt(bets * variance);
}

bool isPlotFileName(const std::string& path) {
    // A shorter name leaves the suffix empty and is refused, as substr would throw on a wrapped
    // start.
    std::string suffix = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix == ".png" || suffix == ".svg";
}

} // namespace kelvaror::backtest
