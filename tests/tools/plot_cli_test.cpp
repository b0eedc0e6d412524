// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"
#include "simulate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace kelvaror::backtest;

namespace {

// Runs the command-line entry point in-process and checks its report, exit code, error text and
// the plot it hands over, without drawing anything. `runTool` feeds recorded spins through a
// temporary file, collects both output streams, and passes `run` a writer that only remembers each
// `Plot` and path. The tests then compare the captured curve with the printed report, so picture
// and text have to agree on the net. Two tests call `run` directly with no writer, to see how the
// tool behaves without plotting.
struct Result {
    int code;
    std::string out, err;
    std::vector<Plot> plots; // what the writer was handed
    std::vector<std::string> paths;
};

// Runs the tool with a writer that keeps what it is given and fails when told to.
Result runTool(std::vector<std::string_view> args, const std::string& input = "",
               const char* failWith = nullptr) {
    // `run` reads a C stream, so the input goes through a real file; without the rewind, reading
    // would start at its end.
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::ostringstream out, err;
    Result r;
    // The plot is recorded before the failure is returned, so `plots` counts attempts to write,
    // not successes. An empty optional means the write went well.
    const PlotWriter writer = [&](const Plot& plot,
                                  const std::string& path) -> std::optional<std::string> {
        r.plots.push_back(plot);
        r.paths.push_back(path);
        if (failWith)
            return failWith;
        return std::nullopt;
    };
    r.code = run(args, in, out, err, false, writer);
    std::fclose(in);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The curve counts in half stakes, which keeps a half loss on zero a whole number. The hand-worked
// session ends at 3 half stakes with stake 2: 3 * 2 / 2 = 3.00 units.
double lastNet(const Plot& plot) {
    return static_cast<double>(plot.curve.back().halfStakes) * plot.stakes.stake / 2;
}

TEST(PlotCli, RecordedSpinsGiveEveryBetEndingAtTheReportedNet) {
    // The hand-worked session: pair 17+19 advises 19-36; shots 19 0 1 36 20.
    const Result r =
        runTool({"--spins", "-", "--stake", "2", "--la-partage", "--plot", "night.png"},
                "0 0 0 17 19 19 0 1 36 20\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Fatal on purpose: indexing `plots[0]` below needs this to hold.
    ASSERT_EQ(r.plots.size(), 1u);
    const Plot& plot = r.plots[0];
    EXPECT_EQ(r.paths[0], "night.png");
    EXPECT_EQ(plot.title, "standard input");
    // Pairs of bets made and net in half stakes: 19 wins (+2), 0 costs half (-1), 1 loses (-2), 36
    // and 20 win (+2 each).
    const std::vector<NetPoint> expected = {{0, 0}, {1, 2}, {2, 1}, {3, -1}, {4, 1}, {5, 3}};
    EXPECT_EQ(plot.curve, expected);
    EXPECT_DOUBLE_EQ(lastNet(plot), 3.0);
    EXPECT_NE(r.out.find("net units                     3.00\n"), std::string::npos) << r.out;
    EXPECT_EQ(plot.netCaption, "net 3.00 units after 5 bets");
    // Net 3 over 5 bets of 2 units: 3 / 10 = 30 %.
    EXPECT_NE(plot.returnCaption.find("+30.000 %"), std::string::npos) << plot.returnCaption;
}

TEST(PlotCli, ASimulationGivesTheSamePictureForAnyThreads) {
    const Result one = runTool({"--simulate", "9000000", "--seed", "3", "--plot", "a.svg"});
    const Result two =
        runTool({"--simulate", "9000000", "--seed", "3", "--threads", "2", "--plot", "a.svg"});
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(two.code, 0) << two.err;
    EXPECT_EQ(one.out, two.out);
    ASSERT_EQ(one.plots.size(), 1u);
    ASSERT_EQ(two.plots.size(), 1u);
    EXPECT_EQ(one.plots[0].curve, two.plots[0].curve);
    EXPECT_EQ(one.plots[0].title, "simulated, seed 3");
    // Holds only for a run with at least `kDefaultCount` spins, as a shorter one gets one
    // checkpoint per spin.
    EXPECT_EQ(one.plots[0].curve.size(), Checkpoints::kDefaultCount + 1);
    // The last point is the report's net.
    const auto net = one.out.find("net units");
    ASSERT_NE(net, std::string::npos);
    // Starts 30 characters past the start of the label; `stod` skips leading blanks and stops
    // after the number.
    EXPECT_EQ(std::stod(one.out.substr(net + 30)), lastNet(one.plots[0]));
}

TEST(PlotCli, AFailedPlotExitsWithTwoAfterTheReport) {
    const Result r = runTool({"--simulate", "1000", "--plot", "/nowhere/a.png"}, "",
                             "No such file or directory");
    // A refused command line gives the same code, so the report on `out` is what shows that the
    // simulation was played.
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_NE(r.out.find("net units"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("cannot write the plot to /nowhere/a.png: No such file or directory"),
              std::string::npos)
        << r.err;
}

TEST(PlotCli, RefusesWhatItCannotDraw) {
    struct Case {
        std::vector<std::string_view> args;
        // A fragment looked for in the error text, not the whole of it.
        const char* message;
    };
    const Case cases[] = {
        {{"--simulate", "10", "--plot", "a.jpg"},
         "--plot wants a file name ending in .png or .svg"},
        {{"--simulate", "10", "--plot", "png"}, "not 'png'"},
        {{"--simulate", "10", "--plot"}, "--plot needs a value"},
        {{"--simulate", "10", "--plot", "a.png", "--plot=b.png"}, "--plot given twice"},
    };
    for (const Case& c : cases) {
        const Result r = runTool(c.args);
        EXPECT_EQ(r.code, kExitUsage) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.plots.empty());
    }
    // A tool built without Qt has no writer, and says so before it runs.
    std::ostringstream out, err;
    const std::vector<std::string_view> args{"--simulate", "10", "--plot", "a.png"};
    EXPECT_EQ(run(args, stdin, out, err, false), kExitUsage);
    EXPECT_NE(err.str().find("plotting is not built into"), std::string::npos) << err.str();
    // No report at all: the refusal comes before any result is printed.
    EXPECT_TRUE(out.str().empty());
}

TEST(PlotCli, HelpAndVersion) {
    const Result help = runTool({"--help"});
    EXPECT_NE(help.out.find("--plot FILE"), std::string::npos);
    EXPECT_NE(help.out.find(std::to_string(Checkpoints::kDefaultCount) + " evenly spaced"),
              std::string::npos);
    // A build without plotting (the Windows one, for now) says nothing of it.
    std::ostringstream out, err;
    EXPECT_EQ(run(std::vector<std::string_view>{"--help"}, stdin, out, err, false), 0);
    // Matches any word containing "plot", so help text for this build must avoid it altogether.
    EXPECT_EQ(out.str().find("plot"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Examples:"), std::string::npos);
    const Result version = runTool({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only there, which makes this a "starts with"
    // check.
    EXPECT_EQ(version.out.rfind("kelvaror-backtest ", 0), 0u) << version.out;
}

} // namespace
