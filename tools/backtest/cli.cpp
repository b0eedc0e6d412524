// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"

#include "shown_text.h"
#include "simulate.h"
#include "spin_reader.h"
#include "table_machine.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace kelvaror::backtest {

namespace {

// The help, in the pieces that depend on whether --plot is built in: a build says only what
// it can do.
const char* const kUsageHead = R"(Usage: kelvaror-backtest --spins FILE [OPTION]...
  or:  kelvaror-backtest --simulate N [--seed S] [--threads T] [OPTION]...

Plays kelvaror's advice against a sequence of spins, as a player following the window
would, and reports what the bets returned.

The player, after every reset (and at the start):
  1. watches the next W spins (default 3) without betting and without entering them;
     a zero among them is just a watched spin;
  2. then enters every spin as a click on its number, until the window advises:
     - zero resets the window: the cycle starts again at step 1;
     - a shortcut number (25 27 30 32 34 36) advises 19-36 at once;
     - the second of two paired numbers advises 1-18, 19-36 or spin again;
  3. on "spin again" presses reset and goes back to step 1;
  4. on a bet advice stakes X units (default 1) on that half for each of the next K spins
     (default 5), which are not entered; zero among them loses the stake (half of it
     with --la-partage) and resets nothing; then presses reset and goes back to step 1.
  A cycle runs from one reset to the next; shots placed before the spins run out count.

Spins:
  --spins FILE      numbers 0 to 36 separated by commas, blanks or line ends; a line whose
                    first non-blank character is # is a comment; an empty entry between
                    commas is an error, and so is 00 (a double-zero wheel's number); FILE '-'
                    is standard input
  --simulate N      N spins of an unbiased European wheel (xoshiro256**, seeded by
                    splitmix64), N from 1 to 18446744073705357312
  --seed S          seed of the simulation (default 1); the same seed gives the same report
                    on every machine
  --threads T       threads for the simulation (default 1, at most 256); the report does not
                    depend on T: spins come in blocks of 4194304, each an independent session
                    starting at a fresh reset with its own stream derived from (seed, block
                    index)

Protocol and money:
  --watch W         spins watched after each reset (default 3, 0 to 1000)
  --shots K         shots bet on each advice (default 5, 1 to 1000)
  --stake X         units staked on each shot (default 1, 0.000001 to 1000000000000);
                    amounts are printed to the digits the stake needs
  --la-partage      zero returns half the stake

Output:
  --json            the report as JSON
)";

// This goes between the --json line that ends kUsageHead and the --no-progress line that opens
// kUsageTail, so it must begin with an option's indent and end with a line break.
const char* const kPlotOption =
    R"(  --plot FILE       also draws the net after each bet, beside the house edge and the band
                    that chance allows (95 %), to FILE: PNG or SVG by its suffix; with
                    --simulate at 4096 evenly spaced spins, the same for any --threads
)";

// The text stops after "2 bad command line" without a full stop or line break, because usage()
// finishes that sentence in one of two ways.
const char* const kUsageTail =
    R"(  --no-progress     no progress bar (one is drawn on standard error only if it is a terminal)
  --help            this text
  --version         the version

Each option may be given once.

The report gives the return per unit staked with a 95 % confidence interval (shots taken
as independent even-money bets) beside the house edge, -1/37 (-1/74 with la partage).
Exit status: 0 report printed, 1 input could not be read or is malformed (nothing is
reported), 2 bad command line)";

const char* const kExamples = R"(
Examples:
  kelvaror-backtest --spins spins.txt
  kelvaror-backtest --spins - < spins.txt
  kelvaror-backtest --simulate 1000000 --la-partage --stake 0.5 --json
)";

// This carries on the list that kExamples begins, so it has no heading or blank line of its own
// and must come straight after it.
const char* const kPlotExamples = R"(  kelvaror-backtest --spins spins.txt --plot night.png
  kelvaror-backtest --simulate 1000000000 --seed 1 --threads 2 --plot billion.svg
)";

} // namespace

// Joins the pieces in the order they are printed. With plotting false, the option, its exit status
// and its examples are all left out together.
std::string usage(bool plotting) {
    std::string text = kUsageHead;
    if (plotting)
        text += kPlotOption;
    text += kUsageTail;
    text += plotting ? ", or the plot could not be written (the report is printed).\n" : ".\n";
    text += kExamples;
    if (plotting)
        text += kPlotExamples;
    return text;
}

namespace {

// Reads a decimal count in the range lowest to highest, both included, or throws UsageError naming
// the option. Signs, blanks, an empty text and trailing characters get the "whole number" message:
// "12x" stops from_chars before the end. A run of digits too long for 64 bits is still consumed to
// its end, so it passes that test and gets the range message instead.
std::uint64_t parseCount(std::string_view option, std::string_view text, std::uint64_t lowest,
                         std::uint64_t highest) {
    std::uint64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == text.npos;
    if (!digitsOnly || ptr != end || ec == std::errc::invalid_argument)
        throw UsageError(std::string(option) + " wants a whole number, not '" + shownText(text) +
                         "'");
    // On overflow from_chars leaves value at 0, which lies inside the range of --seed and --watch,
    // so the error code has to be tested along with the bounds.
    if (ec == std::errc::result_out_of_range || value < lowest || value > highest)
        throw UsageError(std::string(option) + " must be from " + std::to_string(lowest) + " to " +
                         std::to_string(highest) + ", not " + shownText(text));
    return value;
}

double parseStake(std::string_view text) {
    // from_chars rather than strtod: decimal notation only (no hexadecimal, no leading '+' or
    // blank), and the same in every locale.
    double value = 0;
    const auto* end = text.data() + text.size();
    // This form of from_chars takes exponents, so "1e3" is 1000, and it also takes "inf" and
    // "nan", which is why isfinite is needed below. A number beyond the range of double, such as
    // "1e999", sets the error code and gets the first message, not the one about limits.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end || ec != std::errc() || !std::isfinite(value) || value <= 0)
        throw UsageError("--stake wants a positive number of units, not '" + shownText(text) + "'");
    // The whole text has been parsed as a finite number by now, so it holds nothing but the
    // characters of a number and is quoted as it is.
    if (value < kMinStake || value > kMaxStake)
        throw UsageError("--stake must be from 0.000001 to 1000000000000, not " +
                         std::string(text));
    return value;
}

} // namespace

// Goes through the arguments once, left to right, and throws UsageError at the first one that is
// wrong. Rules that involve several options wait until the loop is over, so the order of options
// on the command line does not matter to them.
Options parseOptions(std::span<const std::string_view> args) {
    Options o;
    // Names as they stand after "=value" is cut off and -h is replaced, so "-h --help" counts as
    // the same option given twice.
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Empty when there is no '=', which differs from an '=' with nothing after it: "--spins="
        // has an empty value attached and does not reach for the next argument.
        std::optional<std::string_view> attached;
        if (arg.starts_with("--"))
            if (const auto eq = arg.find('='); eq != arg.npos) {
                // The cut is at the first '=', so a value may contain more of them: "--spins=a=b"
                // names the file "a=b". The value is taken before arg is shortened, since eq
                // counts from the start of the whole argument.
                attached = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        if (arg == "-h")
            arg = "--help";
        auto once = [&] {
            if (!given.insert(arg).second)
                throw UsageError(std::string(arg) + " given twice");
        };
        // Gives the attached value, or else consumes the next argument by moving the loop's own
        // index, so the loop does not see it as an option. The next argument is taken whatever it
        // looks like: that lets "-" stand for standard input, but "--spins --json" reads a file
        // called "--json". Call it once per option, since a second call would fail as a repeat.
        auto value = [&]() -> std::string_view {
            once();
            if (attached)
                return *attached;
            if (i + 1 >= args.size())
                throw UsageError(std::string(arg) + " needs a value");
            return args[++i];
        };
        // For options without a value: "--json=1" is an error. The set parameter is there because
        // --no-progress clears its target while the others set theirs.
        auto flag = [&](bool& target, bool set) {
            once();
            if (attached)
                throw UsageError(std::string(arg) + " takes no value");
            target = set;
        };
        if (arg == "--help") {
            flag(o.help, true);
        } else if (arg == "--version") {
            flag(o.version, true);
        } else if (arg == "--plot") {
            o.plotFile = std::string(value());
            if (!isPlotFileName(*o.plotFile))
                throw UsageError("--plot wants a file name ending in .png or .svg, not '" +
                                 *o.plotFile + "'");
        } else if (arg == "--spins") {
            o.spinsFile = std::string(value());
            if (o.spinsFile->empty())
                throw UsageError("--spins needs a file name, or - for standard input");
        } else if (arg == "--simulate") {
            o.simulate = parseCount(arg, value(), 1, kMaxSimulatedSpins);
        } else if (arg == "--seed") {
            o.seed = parseCount(arg, value(), 0, UINT64_MAX);
        } else if (arg == "--threads") {
            o.threads = static_cast<unsigned>(parseCount(arg, value(), 1, kMaxThreads));
        } else if (arg == "--watch") {
            // parseCount checks the bounds on the 64-bit value before it is narrowed to int, so a
            // huge number is refused rather than wrapped. The same holds for --shots and
            // --threads.
            o.protocol.watched = static_cast<int>(parseCount(arg, value(), 0, kMaxWatched));
        } else if (arg == "--shots") {
            o.protocol.shots = static_cast<int>(parseCount(arg, value(), 1, kMaxShots));
        } else if (arg == "--stake") {
            o.stakes.stake = parseStake(value());
        } else if (arg == "--la-partage") {
            flag(o.stakes.laPartage, true);
        } else if (arg == "--json") {
            flag(o.json, true);
        } else if (arg == "--no-progress") {
            flag(o.progress, false);
        } else {
            // Quotes args[i] rather than arg, to show the argument as typed, with any "=value".
            // The index still points at it because value() has not been called on this path.
            throw UsageError("unknown option '" + shownText(args[i]) + "'");
        }
    }
    // Help and version need no source of spins, so they skip the rules below. Errors found in the
    // loop still come first: "--help --bogus" is a usage error.
    if (o.help || o.version)
        return o;
    if (o.spinsFile && o.simulate)
        throw UsageError("give either --spins or --simulate, not both");
    // Past this point exactly one of spinsFile and simulate is set. run() and readFile() depend on
    // that when they dereference one of them.
    if (!o.spinsFile && !o.simulate)
        throw UsageError("no spins: give --spins FILE (or - for standard input) or --simulate N");
    // Seed and threads have values even when not given, so the set of given names is asked
    // instead: "--seed 1" with --spins is refused although 1 is the default.
    for (const std::string_view simulationOnly : {"--seed", "--threads"})
        if (o.spinsFile && given.contains(simulationOnly))
            throw UsageError(std::string(simulationOnly) + " only applies to --simulate");
    return o;
}

namespace {

// A one-line bar on a terminal, for runs that last: drawn from half a second on, at most ten
// times a second, and wiped at the end.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, bool enabled) : err_(err), enabled_(enabled) {}
    // Overwrites the widest line drawn with blanks and returns the cursor to the start. If nothing
    // was drawn, nothing is written, so a short run leaves no trace on the stream.
    ~ProgressBar() {
        if (drawnWidth_ > 0)
            err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    }
    // May be called as often as the caller likes, since the time checks drop most of the calls in
    // a tight loop. A total of 0 means the size is unknown, and then the count is shown without a
    // bar or percentage.
    void show(std::uint64_t done, std::uint64_t total, const char* what) {
        if (!enabled_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::milliseconds(500) ||
            now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        std::ostringstream line;
        if (total > 0) {
            constexpr int kWidth = 40;
            // done can exceed total, for instance when a file grows while it is read. Without the
            // cap kWidth - filled would go negative and be taken as an enormous string length. For
            // 3 of 8 the share is 0.375: 15 '#', 25 '.' and "37 %", both figures rounded down.
            const double share = std::min(1.0, static_cast<double>(done) / total);
            const int filled = static_cast<int>(share * kWidth);
            line << '[' << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
                 << static_cast<int>(share * 100) << " % ";
        }
        line << done << ' ' << what;
        const std::string text = line.str();
        // The carriage return draws over the previous line, and the blanks cover what a longer one
        // left behind: after a width of 60, a text of 58 gets 2 blanks.
        err_ << '\r' << text
             << std::string(drawnWidth_ > text.size() ? drawnWidth_ - text.size() : 0, ' ')
             << std::flush;
        drawnWidth_ = std::max(drawnWidth_, text.size());
    }

private:
    std::ostream& err_;
    bool enabled_;
    std::size_t drawnWidth_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

// unique_ptr calls this only for a pointer that is not null, so fclose gets no null stream.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Feeds the spins of a file or of standard input through a TableMachine in input order and returns
// its tally. curve may be null; otherwise it receives the outcome of every spin. Throws
// InputFailure if the file cannot be opened or holds no spins.
Tally readFile(const Options& o, std::FILE* standardInput, ProgressBar& bar, BetCurve* curve) {
    const std::string& path = *o.spinsFile;
    const bool fromStdin = path == "-";
    const std::string name = fromStdin ? "standard input" : path;
    // Holds only a file opened here, and closes it on every way out, exceptions included. Standard
    // input belongs to the caller, so it stays out of this pointer.
    std::unique_ptr<std::FILE, FileCloser> owned;
    std::FILE* stream = standardInput;
    if (!fromStdin) {
        owned.reset(std::fopen(path.c_str(), "rb"));
        if (!owned)
            throw InputFailure(name + ": cannot open: " + std::strerror(errno));
        stream = owned.get();
    }
    // Stays 0 for a pipe or a terminal, which makes the bar show a plain byte count. Standard
    // input redirected from a regular file does have a size and gets the full bar.
    std::uint64_t size = 0;
    struct stat info {};
    if (fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode))
        size = static_cast<std::uint64_t>(info.st_size);

    TableMachine player(o.protocol);
    readSpins(
        stream, name,
        [&player, curve](int spin) {
            const Outcome outcome = player.feed(spin);
            if (curve)
                curve->add(outcome);
        },
        [&](std::uint64_t bytes) { bar.show(bytes, size, "bytes read"); });
    // Must follow the last spin and precede any reading of the tally below.
    player.closeSession();
    if (player.tally().spins == 0)
        throw InputFailure(name + ": no spins in the input");
    return player.tally();
}

} // namespace

// Runs one command line and returns the exit status. The report goes to out; messages and the
// progress bar go to err. An empty plotWriter means that plotting is not available, which changes
// the help and makes --plot a usage error.
int run(std::span<const std::string_view> args, std::FILE* standardInput, std::ostream& out,
        std::ostream& err, bool terminal, const PlotWriter& plotWriter) {
    Options o;
    try {
        o = parseOptions(args);
        // Tested inside the try so that it is reported like any other bad option. It comes before
        // help and version, so "--help --plot a.png" also fails when there is no writer.
        if (o.plotFile && !plotWriter)
            throw UsageError("--plot: plotting is not built into this kelvaror-backtest");
    } catch (const UsageError& e) {
        err << "kelvaror-backtest: " << e.what() << "\nTry 'kelvaror-backtest --help'.\n";
        return kExitUsage;
    }
    if (o.help) {
        out << usage(static_cast<bool>(plotWriter));
        return 0;
    }
    if (o.version) {
        out << "kelvaror-backtest " << KELVAROR_VERSION << '\n';
        return 0;
    }
    Tally tally;
    Source source;
    // The handlers keep the message here instead of printing it, because the bar is still on the
    // terminal until its scope ends.
    std::optional<std::string> failure;
    std::optional<BetCurve> curve;
    std::optional<Checkpoints> checkpoints;
    // At most one of the two is filled, and neither without --plot. A file's spins arrive one by
    // one in order, so a curve can follow them; a simulation is played in separate blocks, so its
    // net is gathered at checkpoints fixed beforehand from the number of spins.
    if (o.plotFile && o.simulate)
        checkpoints.emplace(*o.simulate);
    else if (o.plotFile)
        curve.emplace(o.stakes, kPlotColumns);
    {
        ProgressBar bar(err, terminal && o.progress);
        try {
            if (o.simulate) {
                const std::uint64_t total = *o.simulate;
                Simulation sim{total, o.seed, o.threads, o.protocol};
                // Points into the optional above, which outlives the simulation. Null tells it to
                // gather nothing for a plot.
                sim.checkpoints = checkpoints ? &*checkpoints : nullptr;
                tally = simulate(sim, [&](std::uint64_t done) { bar.show(done, total, "spins"); });
                source.seed = o.seed;
            } else {
                tally = readFile(o, standardInput, bar, curve ? &*curve : nullptr);
                source.file = *o.spinsFile == "-" ? "standard input" : *o.spinsFile;
            }
        } catch (const InputFailure& e) {
            failure = e.what();
        } catch (const std::system_error& e) { // no thread could be started
            failure = std::string("cannot run: ") + e.what();
        } catch (const std::bad_alloc&) {
            failure = "out of memory";
        }
    } // the bar is wiped before anything else is written
    // Returns before anything is written to out, so a failed run leaves no partial report.
    if (failure) {
        err << "kelvaror-backtest: " << *failure << '\n';
        return kExitInputError;
    }
    if (o.json)
        writeJson(out, source, o.protocol, o.stakes, tally);
    else
        writeText(out, source, o.protocol, o.stakes, tally);
    // Buffered output may fail only when it is really written, on a full disk for example, so the
    // flush has to come before the stream's state is tested.
    out.flush();
    if (!out) {
        err << "kelvaror-backtest: cannot write the report\n";
        return kExitInputError;
    }
    // The plot comes after the report has been written out, so a plot that fails costs only the
    // picture and the exit status.
    if (o.plotFile) {
        // The caption follows the way the points were gathered. For a curve, a column width of 0
        // means one point for each bet; any other width is the number of bets summed up by four
        // points.
        const Plot plot =
            checkpoints
                ? makePlot(source, o.stakes, tally, netAtCheckpoints(*checkpoints, o.stakes),
                           "net result at " + std::to_string(checkpoints->size()) +
                               " evenly spaced spins")
                : makePlot(source, o.stakes, tally, curve->points(),
                           curve->columnWidth() == 0
                               ? "net result after each bet"
                               : "net result: first, lowest, highest and last of every " +
                                     std::to_string(curve->columnWidth()) + " bets");
        // The writer returns a reason only when it fails; an empty result is success.
        if (const auto why = plotWriter(plot, *o.plotFile)) {
            err << "kelvaror-backtest: cannot write the plot to " << *o.plotFile << ": " << *why
                << '\n';
            return kExitUsage;
        }
    }
    return 0;
}

} // namespace kelvaror::backtest
