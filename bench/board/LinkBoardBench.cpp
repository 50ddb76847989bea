// Link search speed on the boards of boards.txt, against a careful breadth-first search answering the
// same queries: isLinkable on every pair of equal tiles of the mid-game boards, and getLink on every
// board, each timed across the whole set so that no board stays hot in the caches or the branch
// predictor; then getLink board by board. Run with --write-boards to regenerate the board file.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/board/BenchBoardSet.h"
#include "bench/board/BreadthFirstLinkSearch.h"
#include "bench/board/SummaryReporter.h"
#include "board/BoardFile.h"
#include "engine/platform/AtomicFile.h"

namespace {

constexpr double kMinSecondsPerRun = 0.05;
// These names are both the registered names and the keys PrintSummary looks up, so the two uses
// must stay the same. None contains "/board:", which keeps each run a group of its own.
const std::string kFastLinks = "isLinkable/mid-game/all";
const std::string kBaselineLinks = "baseline-bfs/isLinkable/mid-game/all";
const std::string kFastPairs = "getLink/all";
const std::string kBaselinePairs = "baseline-bfs/getLink/all";

// Every pair of equal tiles, as the game would ask about them.
std::vector<LinkPair> EqualTilePairs(const LinkBoard& board) {
    // Tiles are gathered column by column from 1, inside the border. Each unordered pair then
    // appears once, the earlier tile first: four equal tiles give six pairs.
    std::vector<BoardCell> tiles;
    for (int i = 1; i <= LinkBoard::xNum; ++i) {
        for (int j = 1; j <= LinkBoard::yNum; ++j) {
            if (board.GetMapXY(i, j) != LinkBoard::Empty) {
                tiles.push_back({i, j});
            }
        }
    }
    std::vector<LinkPair> pairs;
    for (std::size_t a = 0; a < tiles.size(); ++a) {
        for (std::size_t b = a + 1; b < tiles.size(); ++b) {
            if (board.GetMapXY(tiles[a][0], tiles[a][1]) == board.GetMapXY(tiles[b][0], tiles[b][1])) {
                pairs.push_back({tiles[a], tiles[b]});
            }
        }
    }
    return pairs;
}

// One board as both searches see it: the game's board, the yardstick's copy of it, and the queries.
struct QueriedBoard {
    LinkBoard board;
    // Holds its own copy of the cells, so it would not follow a later change to board. Its queries
    // write to its buffers, which is why the searches take a QueriedBoard by non-const reference.
    BreadthFirstLinkSearch yardstick;
    std::vector<LinkPair> pairs;
};

std::vector<QueriedBoard> QueriedBoards(const std::vector<LinkBoard>& boards) {
    std::vector<QueriedBoard> queried;
    for (const LinkBoard& board : boards) {
        // The braces fill the members in the order they are declared, so reordering the struct
        // means reordering this line.
        queried.push_back({board, BreadthFirstLinkSearch(board), EqualTilePairs(board)});
    }
    return queried;
}

// The "/board:" part is what SummaryReporter cuts off to find the group, so both must spell it
// alike. Index 6 in group "getLink/x" gives "getLink/x/board:07"; the buffer has room for the 20
// digits of the largest 64-bit index.
std::string RunName(const std::string& group, std::size_t index) {
    std::array<char, 24> number{};
    std::snprintf(number.data(), number.size(), "%02zu", index + 1);
    return group + "/board:" + number.data();
}

void Configure(benchmark::internal::Benchmark* run) {
    // The unit matters beyond the console: SummaryReporter stores times in the unit of the run,
    // and PrintSummary labels them as nanoseconds.
    run->Unit(benchmark::kNanosecond)->MinTime(kMinSecondsPerRun);
}

// Both searches are timed by this one loop: every pair of every board, board after board, each
// iteration the whole set; the "queries" counter makes the summary's figure a time per query.
template <typename Query>
void RegisterLinkQueries(const std::string& name, std::vector<QueriedBoard> boards, Query query) {
    // The closure owns its copy of the boards, so it outlives the vectors in RegisterBoards, and
    // it is mutable because the breadth-first search changes its buffers. The library may call it
    // several times while it settles the iteration count.
    Configure(benchmark::RegisterBenchmark(name.c_str(), [boards, query](benchmark::State& state) mutable {
        std::size_t queries = 0;
        // Counted ahead of the timed loop, so that the sum adds nothing to the measurement.
        for (QueriedBoard& board : boards) {
            queries += board.pairs.size();
        }
        for (auto _ : state) {
            for (QueriedBoard& board : boards) {
                for (const LinkPair& pair : board.pairs) {
                    // Keeps the compiler from dropping a search whose answer nobody reads.
                    benchmark::DoNotOptimize(query(board, pair));
                }
            }
        }
        // This is the number of queries in one iteration, not in the whole run, because the
        // reported time is per iteration too: 12,000 ns over 400 pairs becomes 30 ns per query.
        state.counters["queries"] = static_cast<double>(queries);
    }));
}

// The same for the hint pair, one search per board.
template <typename Search>
void RegisterPairSearches(const std::string& name, std::vector<QueriedBoard> boards, Search search) {
    Configure(benchmark::RegisterBenchmark(name.c_str(), [boards, search](benchmark::State& state) mutable {
        for (auto _ : state) {
            for (QueriedBoard& board : boards) {
                benchmark::DoNotOptimize(search(board));
            }
        }
        // One search per board, so the division gives the mean time per board.
        state.counters["queries"] = static_cast<double>(boards.size());
    }));
}

std::vector<LinkBoard> MidGameBoards(const std::vector<LinkBoard>& boards) {
    std::vector<LinkBoard> midGame;
    for (const LinkBoard& board : boards) {
        // The stage is worked out from the board itself, so the selection does not depend on the
        // order of the boards in the file.
        if (BenchBoardSet::StageOf(board) == BenchBoardSet::Stage::MidGame) {
            midGame.push_back(board);
        }
    }
    return midGame;
}

void RegisterBoards(const std::vector<LinkBoard>& boards) {
    // Both link benchmarks receive copies of this one list, so they answer the same pairs in the
    // same order.
    const std::vector<QueriedBoard> midGame = QueriedBoards(MidGameBoards(boards));
    RegisterLinkQueries(kFastLinks, midGame, [](QueriedBoard& board, const LinkPair& pair) {
        // Reduced to whether a path was found, which is the answer Links gives for the yardstick.
        return board.board.isLinkable(pair[0][0], pair[0][1], pair[1][0], pair[1][1]).has_value();
    });
    RegisterLinkQueries(kBaselineLinks, midGame, [](QueriedBoard& board, const LinkPair& pair) {
        return board.yardstick.Links(pair[0], pair[1]);
    });
    const std::vector<QueriedBoard> all = QueriedBoards(boards);
    RegisterPairSearches(kFastPairs, all, [](QueriedBoard& board) { return board.board.getLink(); });
    RegisterPairSearches(kBaselinePairs, all, [](QueriedBoard& board) { return board.yardstick.FindPair(); });
    for (std::size_t index = 0; index < boards.size(); ++index) {
        const LinkBoard& board = boards[index];
        // The group is built the same way in PrintSummary, which looks the medians up by it. The
        // index runs over the whole set, so board numbers within one stage can have gaps.
        const std::string group =
            "getLink/" + std::string(BenchBoardSet::NameOf(BenchBoardSet::StageOf(board)));
        Configure(
            benchmark::RegisterBenchmark(RunName(group, index).c_str(), [board](benchmark::State& state) {
                for (auto _ : state) {
                    benchmark::DoNotOptimize(board.getLink());
                }
            }));
    }
}

double Ratio(double baseline, double fast) {
    // A median is 0 when its benchmark did not run, for example under a filter; the ratio is then
    // 0 instead of a division by zero. Medians of 300 and 20 ns give 15.
    return fast > 0.0 ? baseline / fast : 0.0;
}

void PrintSummary(const SummaryReporter& report, const std::vector<LinkBoard>& boards) {
    std::printf("\nOn the boards of %s, each search timed across the whole set\n", TWINPAWS_BENCH_BOARDS);
    std::printf("isLinkable, mid-game:          %8.1f ns per query (%zu boards)\n", report.Median(kFastLinks),
                MidGameBoards(boards).size());
    std::printf("breadth-first search, the same:%8.1f ns per query\n", report.Median(kBaselineLinks));
    std::printf("getLink, every board:          %8.1f ns per board (%zu boards)\n", report.Median(kFastPairs),
                boards.size());
    std::printf("breadth-first search, the same:%8.1f ns per board\n", report.Median(kBaselinePairs));
    std::printf("Medians of getLink board by board\n");
    for (const BenchBoardSet::Stage stage :
         {BenchBoardSet::Stage::FreshDeal, BenchBoardSet::Stage::MidGame, BenchBoardSet::Stage::NoMove}) {
        // The board count for a stage comes from the report and not from the file, so a stage
        // whose runs were filtered out shows zeros throughout.
        const std::string group = "getLink/" + std::string(BenchBoardSet::NameOf(stage));
        std::printf("getLink, %-9s:             %8.1f ns (slowest %.1f ns, %zu boards)\n",
                    std::string(BenchBoardSet::NameOf(stage)).c_str(), report.Median(group),
                    report.Slowest(group), report.Boards(group));
    }
    std::printf("getLink ratio to the breadth-first search: %.1f\n",
                Ratio(report.Median(kBaselinePairs), report.Median(kFastPairs)));
    std::printf("isLinkable ratio to the breadth-first search: %.1f\n",
                Ratio(report.Median(kBaselineLinks), report.Median(kFastLinks)));
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the library sees the arguments, which would otherwise reject this flag as
    // unrecognized. It works only as the sole argument.
    if (argc == 2 && std::string_view(argv[1]) == "--write-boards") {
        std::ofstream(TWINPAWS_BENCH_BOARDS, std::ios::binary) << BenchBoardSet::Generate();
        std::printf("wrote %s\n", TWINPAWS_BENCH_BOARDS);
        return 0;
    }
    // Initialize removes the flags it knows from argv, so whatever is left over is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    constexpr std::size_t kMostBoardFileBytes = 1024 * 1024;
    const std::optional<std::string> text =
        engine::AtomicFile::Read(TWINPAWS_BENCH_BOARDS, kMostBoardFileBytes);
    // A failed read skips Parse, and this text is then the message printed below.
    std::string error = "cannot read the file";
    const std::optional<BoardFile> file = text ? BoardFile::Parse(*text, error) : std::nullopt;
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", TWINPAWS_BENCH_BOARDS, error.c_str());
        return 2;
    }
    // Registration has to come before the run, and the summary after it, because the reporter
    // collects its times while the benchmarks are being reported.
    RegisterBoards(file->boards());
    SummaryReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    PrintSummary(report, file->boards());
    return 0;
}
