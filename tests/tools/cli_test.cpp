#include "cli.h"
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

struct Result {
    int code;
    std::string out, err;
};

Result runTool(std::vector<std::string_view> args, const std::string& input = "") {
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::ostringstream out, err;
    const int code = run(args, in, out, err, false);
    std::fclose(in);
    return {code, out.str(), err.str()};
}

struct UsageCase {
    std::vector<std::string_view> args;
    const char* message;
};

TEST(Cli, BadCommandLinesExitWithTwoAndSayWhy) {
    const UsageCase cases[] = {
        {{}, "no spins"},
        {{"--simulate"}, "--simulate needs a value"},
        {{"--simulate", "0"}, "--simulate must be from 1"},
        {{"--simulate", "-5"}, "--simulate wants a whole number"},
        {{"--simulate", "1e6"}, "--simulate wants a whole number"},
        {{"--simulate", "99999999999999999999"}, "--simulate must be from 1"},
        {{"--simulate", "10", "--threads", "0"}, "--threads must be from 1 to 256"},
        {{"--simulate", "10", "--seed", "x"}, "--seed wants a whole number"},
        {{"--simulate", "10", "--spins", "f"}, "either --spins or --simulate"},
        {{"--spins", "f", "--threads", "2"}, "--threads only applies to --simulate"},
        {{"--spins", "f", "--seed", "2"}, "--seed only applies to --simulate"},
        {{"--spins", ""}, "--spins needs a file name"},
        {{"--simulate", "10", "--watch", "1001"}, "--watch must be from 0 to 1000"},
        {{"--simulate", "10", "--shots", "0"}, "--shots must be from 1 to 1000"},
        {{"--simulate", "10", "--stake", "0"}, "--stake wants a positive number"},
        {{"--simulate", "10", "--stake", "nan"}, "--stake wants a positive number"},
        {{"--simulate", "10", "--stake", "2x"}, "--stake wants a positive number"},
        {{"--simulate", "10", "--json=yes"}, "--json takes no value"},
        {{"--simulate", "10", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        const Result r = runTool(c.args);
        std::string shown;
        for (auto a : c.args)
            shown += std::string(a) + ' ';
        EXPECT_EQ(r.code, kExitUsage) << shown;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
    }
}

TEST(Cli, HelpGoesToStandardOutput) {
    const Result r = runTool({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--la-partage"), std::string::npos);
    // The help promises the block size sessions are cut at.
    EXPECT_NE(r.out.find("blocks of " + std::to_string(kBlockSpins)), std::string::npos);
}

// Input faults print nothing on standard output: no partial result passes for a result.
TEST(Cli, UnusableInputExitsWithOneAndPrintsNoReport) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kelvaror-backtest-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string bad = (dir / "bad.txt").string();
    std::ofstream(bad) << "1 2 3 4 5\n6 7 8 9 10 11 12 13 14 15\n16 40\n";
    const std::string missing = (dir / "missing.txt").string();
    const std::string folder = dir.string();
    struct Case {
        std::vector<std::string_view> args;
        std::string input, message;
    };
    const Case cases[] = {
        {{"--spins", bad}, "", bad + ":3:4: '40' is out of range"},
        {{"--spins", missing}, "", missing + ": cannot open: No such file or directory"},
        {{"--spins", folder}, "", folder + ": cannot read"},
        {{"--spins", "-"}, "", "standard input: no spins in the input"},
        {{"--spins", "-", "--json"}, "# only a comment\n", "no spins"},
        {{"--spins", "-", "--json"}, "1 2\n3 x", "standard input:2:3: 'x' is not a number"},
    };
    for (const auto& c : cases) {
        const Result r = runTool(c.args, c.input);
        EXPECT_EQ(r.code, kExitInputError) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    std::filesystem::remove_all(dir);
}

TEST(Cli, ReportsAHandWorkedSessionFromStandardInput) {
    // Watched 0 0 0, pair 17+19 advises 19-36, shots 19 0 1 36 20: 3 won, 1 lost, 1 zero.
    const std::string spins = "# a session\n0 0 0\n17, 19\n19 0 1 36 20\n";
    const Result plain = runTool({"--spins", "-", "--json"}, spins);
    ASSERT_EQ(plain.code, 0) << plain.err;
    for (const char* field :
         {"\"spins\": 10,", "\"cycles\": 1,", "\"bet_high\": 1,", "\"bets\": 5,", "\"wins\": 3,",
          "\"losses\": 2,", "\"zero_bets\": 1,", "\"net_units\": 1,"})
        EXPECT_NE(plain.out.find(field), std::string::npos) << field << "\n" << plain.out;

    const Result partage =
        runTool({"--spins", "-", "--json", "--la-partage", "--stake", "2"}, spins);
    ASSERT_EQ(partage.code, 0) << partage.err;
    EXPECT_NE(partage.out.find("\"net_units\": 3,"), std::string::npos) << partage.out;
    EXPECT_NE(partage.out.find("\"staked_units\": 10,"), std::string::npos);

    const Result text = runTool({"--spins", "-"}, spins);
    const auto line = text.out.find("return per unit staked");
    ASSERT_NE(line, std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("+20.000 %", line), text.out.find_first_not_of(' ', line + 22))
        << text.out;
}

TEST(Cli, ReportIsTheSameWhateverTheThreadCount) {
    const Result one = runTool({"--simulate", "9000000", "--seed", "3", "--threads", "1"});
    const Result two = runTool({"--simulate", "9000000", "--seed", "3", "--threads=2"});
    ASSERT_EQ(one.code, 0);
    EXPECT_EQ(one.out, two.out);
}

} // namespace
