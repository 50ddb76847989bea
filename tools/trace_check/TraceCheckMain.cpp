// trace_check FILE [MIN_CLEARS]: checks a play trace against the rules of play, prints what it found
// wrong and how many events of each kind it read; fails when anything is wrong, or when fewer than
// MIN_CLEARS levels were cleared.

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "tools/trace_check/TraceChecker.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: trace_check FILE [MIN_CLEARS]\n";
        return 2;
    }
    constexpr std::size_t kMostBytes = std::size_t{1} << 30;
    const auto text = engine::AtomicFile::Read(argv[1], kMostBytes);
    if (!text) {
        std::cerr << "trace_check: cannot read " << argv[1] << "\n";
        return 2;
    }
    TraceChecker checker;
    checker.CheckAll(*text);
    for (const std::string& problem : checker.problems()) {
        std::cout << problem << "\n";
    }
    std::cout << checker.lines() << " events:";
    for (const auto& [ev, count] : checker.counts()) {
        std::cout << " " << ev << " " << count;
    }
    std::cout << "\n";
    const int minClears = argc == 3 ? std::atoi(argv[2]) : 0;
    const int clears = checker.counts().contains("clear") ? checker.counts().at("clear") : 0;
    if (clears < minClears) {
        std::cout << "trace_check: " << clears << " levels cleared, fewer than " << minClears << "\n";
    }
    return checker.problems().empty() && clears >= minClears ? 0 : 1;
}
