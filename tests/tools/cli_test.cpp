// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"
#include "cli_cases.h"
#include "simulate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kelvaror::backtest;

namespace {

// Runs the command-line tool inside the test process and checks its exit code, standard output and
// standard error. Most tests go through one helper that turns a string into the tool's input
// stream and returns what it printed; the accepted limits are checked on the option parser alone.
// The cases move from refused command lines and unreadable input to a small session worked by
// hand, whose figures are then followed through stakes, la partage and number formatting.
struct Result {
    int code;
    std::string out, err;
};

// A real temporary file stands in for standard input because the tool reads a C stream. Output and
// errors are captured apart so that tests can demand that one of them stays empty.
Result runTool(std::vector<std::string_view> args, const std::string& input = "") {
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    // Without going back to the start, the tool would begin reading after the bytes just written.
    std::rewind(in);
    std::ostringstream out, err;
    const int code = run(args, in, out, err, false);
    std::fclose(in);
    return {code, out.str(), err.str()};
}

TEST(Cli, BadCommandLinesExitWithTwoAndSayWhy) {
    for (const auto& c : kUsageCases) {
        const Result r = runTool(c.args);
        std::string shown;
        for (auto a : c.args)
            shown += std::string(a) + ' ';
        EXPECT_EQ(r.code, kExitUsage) << shown;
        // Only the fragment is required, so text around it can change without breaking the rows.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

// The expected phrases are built from the constants themselves, so changing a limit without the
// help following it fails here.
TEST(Cli, HelpGoesToStandardOutputAndStatesTheLimits) {
    const Result r = runTool({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--la-partage"), std::string::npos);
    // The help promises the block size sessions are cut at, and the limits the options hold.
    for (const std::string& promise :
         {"blocks of " + std::to_string(kBlockSpins),
          "from 1 to " + std::to_string(kMaxSimulatedSpins),
          "at most " + std::to_string(kMaxThreads), "0 to " + std::to_string(kMaxWatched),
          "1 to " + std::to_string(kMaxShots), std::string("0.000001 to 1000000000000")})
        EXPECT_NE(r.out.find(promise), std::string::npos) << promise;
}

// The limits the help states are the limits that hold.
TEST(Cli, AcceptsEachLimitItStates) {
    const std::string most = std::to_string(kMaxSimulatedSpins);
    // Only parsing is tested: running the tool with this count would simulate more than 18
    // quintillion spins.
    EXPECT_EQ(parseOptions(std::vector<std::string_view>{"--simulate", most}).simulate,
              kMaxSimulatedSpins);
    // The refusal table holds the neighbours outside these ends, 0.00000099 and 1000000000001.
    for (const char* stake : {"0.000001", "1000000000000"})
        EXPECT_NO_THROW(
            parseOptions(std::vector<std::string_view>{"--simulate", "1", "--stake", stake}))
            << stake;
}

// Input faults print nothing on standard output: no partial result passes for a result.
TEST(Cli, UnusableInputExitsWithOneAndPrintsNoReport) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kelvaror-backtest-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The paths are kept in named strings because the cases below hold only views of them.
    const std::string bad = (dir / "bad.txt").string();
    std::ofstream(bad) << "1 2 3 4 5\n6 7 8 9 10 11 12 13 14 15\n16 40\n";
    const std::string missing = (dir / "missing.txt").string();
    const std::string folder = dir.string();
    struct Case {
        std::vector<std::string_view> args;
        std::string input, message;
    };
    // A lone carriage return ends a line, which puts 00 at 2:3. Of two byte order marks only the
    // first is skipped; the second belongs to the entry. That literal is split before the 1
    // because a hex escape would otherwise swallow the digit.
    const Case cases[] = {
        {{"--spins", bad}, "", bad + ":3:4: '40' is out of range"},
        {{"--spins", missing}, "", missing + ": cannot open: No such file or directory"},
        {{"--spins", folder}, "", folder + ": cannot read"},
        {{"--spins", "-"}, "", "standard input: no spins in the input"},
        {{"--spins", "-", "--json"}, "# only a comment\n", "no spins"},
        {{"--spins", "-", "--json"}, "1 2\n3 x", "standard input:2:3: 'x' is not a number"},
        {{"--spins", "-"}, "1 2\r3 00\r", "standard input:2:3: '00' is a double-zero wheel's"},
        {{"--spins", "-"},
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "1",
         "standard input:1:1: '<U+FEFF>1'"},
    };
    for (const auto& c : cases) {
        const Result r = runTool(c.args, c.input);
        EXPECT_EQ(r.code, kExitInputError) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // Reached even when a case fails, since the checks in the loop do not leave the test.
    std::filesystem::remove_all(dir);
}

TEST(Cli, ReportsAHandWorkedSessionFromStandardInput) {
    // Watched 0 0 0, pair 17+19 advises 19-36, shots 19 0 1 36 20: 3 won, 1 lost, 1 zero.
    const std::string spins = "# a session\n0 0 0\n17, 19\n19 0 1 36 20\n";
    // Three watched spins, two for the pair and five shots make the 10 spins. The zero counts
    // among the losses, so the net is 3 - 2 = 1.
    const Result plain = runTool({"--spins", "-", "--json"}, spins);
    ASSERT_EQ(plain.code, 0) << plain.err;
    for (const char* field :
         {"\"spins\": 10,", "\"cycles\": 1,", "\"bet_high\": 1,", "\"bets\": 5,", "\"wins\": 3,",
          "\"losses\": 2,", "\"zero_bets\": 1,", "\"net_units\": 1,"})
        EXPECT_NE(plain.out.find(field), std::string::npos) << field << "\n" << plain.out;

    // With a stake of 2 the zero costs only half: 6 - 2 - 1 = 3 net, on 5 x 2 = 10 staked.
    const Result partage =
        runTool({"--spins", "-", "--json", "--la-partage", "--stake", "2"}, spins);
    ASSERT_EQ(partage.code, 0) << partage.err;
    EXPECT_NE(partage.out.find("\"net_units\": 3,"), std::string::npos) << partage.out;
    EXPECT_NE(partage.out.find("\"staked_units\": 10,"), std::string::npos);

    const Result text = runTool({"--spins", "-"}, spins);
    const auto line = text.out.find("return per unit staked");
    ASSERT_NE(line, std::string::npos) << text.out;
    // The label is 22 characters long, so the first non-blank after it must begin the value. One
    // unit won on five staked is 20 %.
    EXPECT_EQ(text.out.find("+20.000 %", line), text.out.find_first_not_of(' ', line + 22))
        << text.out;
}

// Amounts carry the digits of the smallest amount that changes hands: the stake, or half of
// it under la partage. The hand-worked session nets one stake, or one and a half.
TEST(Cli, PrintsSmallStakesToTheirDigits) {
    const std::string spins = "0 0 0 17 19 19 0 1 36 20";
    struct Case {
        std::vector<std::string_view> args;
        std::vector<const char*> shown;
    };
    // At 0.001 under la partage the half stake is 0.0005, so amounts need four decimals: 0.003 -
    // 0.001 - 0.0005 = 0.0015. Larger stakes still show two, as 2.50 does.
    const Case cases[] = {
        {{"--stake", "0.001"},
         {"0.001 units a shot", "units staked                  0.005\n",
          "net units                     0.001\n"}},
        {{"--stake", "0.001", "--la-partage"},
         {"0.0010 units a shot", "units staked                  0.0050\n",
          "net units                     0.0015\n"}},
        {{"--stake", "0.000001"},
         {"0.000001 units a shot", "net units                     0.000001\n"}},
        {{"--stake", "2.5"}, {"2.50 units a shot", "units staked                  12.50\n"}},
        {{}, {"1.00 units a shot", "net units                     1.00\n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args{"--spins", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = runTool(args, spins);
        ASSERT_EQ(r.code, 0) << r.err;
        for (const char* shown : c.shown)
            EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;
    }
}

TEST(Cli, ReportIsTheSameWhateverTheThreadCount) {
    const Result one = runTool({"--simulate", "9000000", "--seed", "3", "--threads", "1"});
    const Result two = runTool({"--simulate", "9000000", "--seed", "3", "--threads=2"});
    ASSERT_EQ(one.code, 0);
    // The whole text is compared, so anything that varies with threads or timing must stay out of
    // standard output.
    EXPECT_EQ(one.out, two.out);
}

} // namespace
