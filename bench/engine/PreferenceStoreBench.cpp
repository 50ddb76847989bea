#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"

namespace {

// Each write is timed on its own; between two writes the writer is given the time a frame gives it
// to catch up, outside the timing.
constexpr int kWrites = 100;

engine::BackgroundWriter::Kind WriterOf(const benchmark::State& state) {
    return state.range(0) == 1 ? engine::BackgroundWriter::Kind::Thread
                               : engine::BackgroundWriter::Kind::Inline;
}

// Times every write on its own and reports the median and the slowest in microseconds: a frame misses
// its deadline on the slowest write, which the mean per iteration hides.
void TimeWrites(benchmark::State& state, engine::PreferenceStore& store) {
    state.SetLabel(WriterOf(state) == engine::BackgroundWriter::Kind::Thread ? "writer thread"
                                                                             : "inline writer");
    std::vector<double> times;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.SetInt("GemNum", ++value));
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        store.Flush();
        store.Drain();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["slowest_us"] = times.back();
}

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The frame thread's cost of one preference write on a healthy store, on a real temporary file: with
// the inline writer it commits a transaction with a full sync of the write-ahead journal; with the
// writer thread it hands the change over.
void BM_SetIntHealthy(benchmark::State& state) {
    engine::TempFolder folder;
    engine::PreferenceStore store(folder.path() / "preferences.db", {}, WriterOf(state));
    TimeWrites(state, store);
}
BENCHMARK(BM_SetIntHealthy)->Arg(0)->Arg(1)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

// The same write while another program holds the write lock: the store keeps it in memory and goes
// on, where waiting out a busy timeout would stall the frame.
void BM_SetIntUnderForeignLock(benchmark::State& state) {
    engine::TempFolder folder;
    const std::filesystem::path file = folder.path() / "preferences.db";
    engine::CaptureLog quiet;  // the store's one line about the lock
    engine::PreferenceStore store(file, {}, WriterOf(state));
    sqlite3* opened = nullptr;
    sqlite3_open(file.c_str(), &opened);
    const std::unique_ptr<sqlite3, ConnectionCloser> holder(opened);
    if (sqlite3_exec(holder.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot take the write lock");
        return;
    }
    TimeWrites(state, store);
}
BENCHMARK(BM_SetIntUnderForeignLock)->Arg(0)->Arg(1)->Iterations(kWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
