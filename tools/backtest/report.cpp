// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace kelvaror::backtest {

// Works in stakes first and scales to units at the end. Example: 6 wins, 3 losses and 1 zero under
// la partage with a stake of 2 give 6 - 3 - 0.5 = 2.5 stakes, so 20 units staked, 5 units net and
// a mean of 0.25.
Returns settle(const Tally& t, const Stakes& stakes) {
    Returns r;
    const double zeroLoss = backtest::zeroLoss(stakes);
    // On 37 equally likely numbers the 18 wins and 18 losses cancel, which leaves the zero: -1/37,
    // or -0.5/37 under la partage.
    r.houseEdge = -zeroLoss / 37.0;
    const auto n = static_cast<double>(t.bets());
    const auto wins = static_cast<double>(t.wins);
    const auto losses = static_cast<double>(t.losses);
    const auto zeros = static_cast<double>(t.zeroBets);
    const double netPerStake = wins - losses - zeroLoss * zeros;
    r.staked = n * stakes.stake;
    r.net = netPerStake * stakes.stake;
    // Without bets the mean would divide by zero; it stays empty, while the house edge is already
    // set.
    if (t.bets() == 0)
        return r;
    const double m = netPerStake / n;
    r.mean = m;
    // The variance below divides by n - 1, so a single bet gets a mean but no interval.
    if (t.bets() < 2)
        return r;
    // Squared distances from the mean, grouped by the three possible returns 1, -1 and -zeroLoss,
    // so no list of shots is needed. In the example above: 6 * 0.5625 + 3 * 1.5625 + 0.5625 =
    // 8.625.
    const double squares = wins * (1 - m) * (1 - m) + losses * (1 + m) * (1 + m) +
                           zeros * (zeroLoss + m) * (zeroLoss + m);
    // Dividing by n - 1 gives the sample variance, and by n again the variance of the mean. The
    // example gives a half width of about 0.607, so the interval runs from -0.357 to 0.857.
    const double halfWidth = kZ95 * std::sqrt(squares / (n - 1) / n);
    r.low95 = m - halfWidth;
    r.high95 = m + halfWidth;
    return r;
}

// Takes a fraction, not a percentage, and prints the sign for gains too: 0.25 becomes "+25.000 %".
std::string percentText(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%+.3f %%", 100 * x);
    return buffer;
}

namespace {

// Money is printed to the digits of the smallest amount that changes hands: the stake, or
// half of it under la partage; two at least, so whole stakes read as money.
int moneyDecimals(const Stakes& stakes) {
    constexpr int kFewest = 2;
    constexpr int kMost = 10;
    const double step = stakes.laPartage ? stakes.stake / 2 : stakes.stake;
    int decimals = kFewest;
    // Tries two decimals, then one more each time, until the step is a whole number of the last
    // digit. A stake of 0.25 under la partage has the step 0.125: 12.5 is not whole, 125 is, so
    // three decimals. The tolerance absorbs binary rounding and is relative, so that a tiny step
    // is not taken for zero. Without a match the answer is kMost.
    for (double scaled = step * 100; decimals < kMost; ++decimals, scaled *= 10)
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * scaled)
            break;
    return decimals;
}

std::string units(double x, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    return buffer;
}

} // namespace

std::string unitsText(double x, const Stakes& stakes) {
    return units(x, moneyDecimals(stakes));
}

namespace {

// Seventeen significant digits are enough to read the same double back. Plain doubles convert to
// the optional, so one function serves both kinds of field.
std::string jsonNumber(std::optional<double> x) {
    if (!x)
        return "null";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.17g", *x);
    return buffer;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // characters; as unsigned they are copied through and UTF-8 text stays whole.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

// The seed decides the heading: if it is set, the file name is not printed.
void writeText(std::ostream& out, const Source& source, const Protocol& protocol,
               const Stakes& stakes, const Tally& t) {
    const Returns r = settle(t, stakes);
    const int decimals = moneyDecimals(stakes);
    auto row = [&out](const std::string& label, const auto& value) {
        // The width holds only for the next item printed, so the label is padded and the value is
        // not.
        out << "  " << std::left << std::setw(30) << label << value << '\n';
    };
    if (source.seed)
        out << "kelvaror backtest: simulated European wheel, seed " << *source.seed << '\n';
    else
        out << "kelvaror backtest: spins from " << source.file << '\n';
    out << "  protocol: watch " << protocol.watched << " after each reset, bet " << protocol.shots
        << " shots on each advice, " << units(stakes.stake, decimals) << " units a shot"
        << (stakes.laPartage ? ", la partage" : "") << "\n\n";
    row("spins read", t.spins);
    row("  watched", t.watched);
    row("  entered", t.clicked);
    row("  bet on", t.betSpins);
    row("cycles completed", t.cycles);
    row("cycles cut off by the end", t.unfinished);
    row("advice bet 1-18", t.adviceLow);
    // A shortcut number also leads to a bet on 19-36, but the tally counts it apart, so the two
    // are summed here and the shortcuts shown again as a part.
    row("advice bet 19-36", t.adviceHigh + t.adviceShortcut);
    row("  from a shortcut number", t.adviceShortcut);
    row("advice spin again", t.adviceSpinAgain);
    row("zero resets before an advice", t.zeroResets);
    row("bets", t.bets());
    row("  won", t.wins);
    // Zeros count as lost even when half the stake comes back; the net figure accounts for the
    // half.
    row("  lost", t.losses + t.zeroBets);
    row(stakes.laPartage ? "  of which zero (half back)" : "  of which zero", t.zeroBets);
    row("units staked", units(r.staked, decimals));
    row("net units", units(r.net, decimals));
    if (r.mean) {
        std::string interval = "(no interval from a single bet)";
        // low95 and high95 are set together in settle, so testing one is enough.
        if (r.low95)
            interval = "(95 % CI " + percentText(*r.low95) + " to " + percentText(*r.high95) + ")";
        row("return per unit staked", percentText(*r.mean) + "  " + interval);
    } else {
        row("return per unit staked", "none: no bets were placed");
    }
    row(stakes.laPartage ? "house edge (la partage)" : "house edge", percentText(r.houseEdge));
}

// Follows the same conventions as writeText: "losses" includes "zero_bets" and "bet_high" includes
// "bet_high_shortcut", so a reader must not add them up. Figures that do not exist are null, and
// the keys are still written.
void writeJson(std::ostream& out, const Source& source, const Protocol& protocol,
               const Stakes& stakes, const Tally& t) {
    const Returns r = settle(t, stakes);
    // Built apart, so formatting flags left on out do not affect the numbers.
    std::ostringstream o;
    o << "{\n";
    if (source.seed)
        o << "  \"source\": \"simulation\",\n  \"seed\": " << *source.seed << ",\n";
    else
        o << "  \"source\": \"file\",\n  \"file\": " << jsonString(source.file) << ",\n";
    o << "  \"watched_per_cycle\": " << protocol.watched << ",\n"
      << "  \"shots\": " << protocol.shots << ",\n"
      << "  \"stake\": " << jsonNumber(stakes.stake) << ",\n"
      << "  \"la_partage\": " << (stakes.laPartage ? "true" : "false") << ",\n"
      << "  \"spins\": " << t.spins << ",\n"
      << "  \"watched_spins\": " << t.watched << ",\n"
      << "  \"entered_spins\": " << t.clicked << ",\n"
      << "  \"bet_spins\": " << t.betSpins << ",\n"
      << "  \"cycles\": " << t.cycles << ",\n"
      << "  \"unfinished_cycles\": " << t.unfinished << ",\n"
      << "  \"advices\": {\"bet_low\": " << t.adviceLow
      << ", \"bet_high\": " << t.adviceHigh + t.adviceShortcut
      << ", \"bet_high_shortcut\": " << t.adviceShortcut
      << ", \"spin_again\": " << t.adviceSpinAgain << "},\n"
      << "  \"zero_resets\": " << t.zeroResets << ",\n"
      << "  \"bets\": " << t.bets() << ",\n"
      << "  \"wins\": " << t.wins << ",\n"
      << "  \"losses\": " << t.losses + t.zeroBets << ",\n"
      << "  \"zero_bets\": " << t.zeroBets << ",\n"
      << "  \"staked_units\": " << jsonNumber(r.staked) << ",\n"
      << "  \"net_units\": " << jsonNumber(r.net) << ",\n"
      << "  \"return_per_unit\": " << jsonNumber(r.mean) << ",\n"
      << "  \"ci95\": ";
    if (r.low95)
        o << "[" << jsonNumber(r.low95) << ", " << jsonNumber(r.high95) << "]";
    else
        o << "null";
    o << ",\n  \"house_edge\": " << jsonNumber(r.houseEdge) << "\n}\n";
    out << o.str();
}

} // namespace kelvaror::backtest
