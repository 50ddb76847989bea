// Link search speed on the boards of boards.txt: isLinkable against a plain breadth-first search on
// mid-game boards, and getLink on every board. Run with --write-boards to regenerate the board file.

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

constexpr double kMinSecondsPerBoard = 0.05;
const std::string kFastGroup = "isLinkable/mid-game";
const std::string kBaselineGroup = "baseline-bfs/mid-game";

// Every pair of equal tiles, as the game would ask about them.
std::vector<LinkPair> EqualTilePairs(const LinkBoard& board) {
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

std::string RunName(const std::string& group, std::size_t index) {
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%02zu", index + 1);
    return group + "/board:" + number.data();
}

void Configure(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kNanosecond)->MinTime(kMinSecondsPerBoard);
}

void RegisterQueries(const std::string& group, std::size_t index, const LinkBoard& board,
                     bool (*query)(const LinkBoard&, const LinkPair&)) {
    Configure(
        benchmark::RegisterBenchmark(RunName(group, index).c_str(), [board, query](benchmark::State& state) {
            const std::vector<LinkPair> pairs = EqualTilePairs(board);
            for (auto _ : state) {
                for (const LinkPair& pair : pairs) {
                    benchmark::DoNotOptimize(query(board, pair));
                }
            }
            state.counters["queries"] = static_cast<double>(pairs.size());
        }));
}

bool FastQuery(const LinkBoard& board, const LinkPair& pair) {
    return board.isLinkable(pair[0][0], pair[0][1], pair[1][0], pair[1][1]).has_value();
}

bool BaselineQuery(const LinkBoard& board, const LinkPair& pair) {
    return BreadthFirstLinkSearch::Links(board, pair[0], pair[1]);
}

void RegisterBoards(const std::vector<LinkBoard>& boards) {
    for (std::size_t index = 0; index < boards.size(); ++index) {
        const LinkBoard& board = boards[index];
        const BenchBoardSet::Stage stage = BenchBoardSet::StageOf(board);
        if (stage == BenchBoardSet::Stage::MidGame) {
            RegisterQueries(kFastGroup, index, board, FastQuery);
            RegisterQueries(kBaselineGroup, index, board, BaselineQuery);
        }
        const std::string group = "getLink/" + std::string(BenchBoardSet::NameOf(stage));
        Configure(
            benchmark::RegisterBenchmark(RunName(group, index).c_str(), [board](benchmark::State& state) {
                for (auto _ : state) {
                    benchmark::DoNotOptimize(board.getLink());
                }
            }));
    }
}

void PrintSummary(const SummaryReporter& report) {
    std::printf("\nMedians over the boards of %s\n", TWINPAWS_BENCH_BOARDS);
    std::printf("isLinkable, mid-game:         %8.1f ns per query (%zu boards)\n", report.Median(kFastGroup),
                report.Boards(kFastGroup));
    std::printf("baseline breadth-first search:%8.1f ns per query\n", report.Median(kBaselineGroup));
    for (const BenchBoardSet::Stage stage :
         {BenchBoardSet::Stage::FreshDeal, BenchBoardSet::Stage::MidGame, BenchBoardSet::Stage::NoMove}) {
        const std::string group = "getLink/" + std::string(BenchBoardSet::NameOf(stage));
        std::printf("getLink, %-9s:            %8.1f ns (slowest %.1f ns, %zu boards)\n",
                    std::string(BenchBoardSet::NameOf(stage)).c_str(), report.Median(group),
                    report.Slowest(group), report.Boards(group));
    }
    const double fast = report.Median(kFastGroup);
    std::printf("ratio to the baseline: %.1f\n", fast > 0.0 ? report.Median(kBaselineGroup) / fast : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--write-boards") {
        std::ofstream(TWINPAWS_BENCH_BOARDS, std::ios::binary) << BenchBoardSet::Generate();
        std::printf("wrote %s\n", TWINPAWS_BENCH_BOARDS);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    constexpr std::size_t kMostBoardFileBytes = 1024 * 1024;
    const std::optional<std::string> text =
        engine::AtomicFile::Read(TWINPAWS_BENCH_BOARDS, kMostBoardFileBytes);
    std::string error = "cannot read the file";
    const std::optional<BoardFile> file = text ? BoardFile::Parse(*text, error) : std::nullopt;
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", TWINPAWS_BENCH_BOARDS, error.c_str());
        return 2;
    }
    RegisterBoards(file->boards());
    SummaryReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    PrintSummary(report);
    return 0;
}
