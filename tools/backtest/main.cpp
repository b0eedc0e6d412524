#include "cli.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    try {
        const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return kelvaror::backtest::run(args, stdin, std::cout, std::cerr, isatty(2) == 1);
    } catch (const std::exception& e) {
        std::cerr << "kelvaror-backtest: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "kelvaror-backtest: unexpected failure\n";
    }
    return 1;
}
