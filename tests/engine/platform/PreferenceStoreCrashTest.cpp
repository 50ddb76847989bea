#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::PreferenceStore;

std::string Key(int run, std::uint32_t index) {
    return "run" + std::to_string(run) + "-" + std::to_string(index);
}
int IntValue(int run, std::uint32_t index) {
    return run * 1000003 + static_cast<int>(index);
}
std::string TextValue(int run, std::uint32_t index) {
    return "value " + Key(run, index) + std::string(index % 50, '#');
}

// The child: writes values, alternating ints and strings, until it is killed, and after each write
// that returned true tells the parent its index through the pipe.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int run, int ackPipe) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PreferenceStore store(file);
    for (std::uint32_t index = 0;; ++index) {
        const bool committed = index % 2 == 0 ? store.SetInt(Key(run, index), IntValue(run, index))
                                              : store.SetString(Key(run, index), TextValue(run, index));
        if (committed && ::write(ackPipe, &index, sizeof index) != sizeof index) {
            ::_exit(2);
        }
    }
}

std::vector<std::uint32_t> ReadAcknowledged(int ackPipe) {
    std::vector<std::uint32_t> indexes;
    std::uint32_t index = 0;
    while (::read(ackPipe, &index, sizeof index) == sizeof index) {
        indexes.push_back(index);
    }
    return indexes;
}

// A child process writes to one store and is killed with SIGKILL at a random moment, again and again on
// the same file; every write it had seen committed must then read back with its exact value.
TEST(PreferenceStoreCrashTest, EveryAcknowledgedWriteSurvivesSigkill) {
    constexpr int kRuns = 24;
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "preferences.db";
    std::mt19937 chance(20261223);  // fixed seed: the same kill moments on every run of the test
    std::uniform_int_distribution<int> delayMs(0, 60);
    engine::CaptureLog log;
    int kills = 0;
    int acknowledged = 0;
    int lost = 0;
    for (int run = 0; run < kRuns; ++run) {
        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ack[0]);
            WriteUntilKilled(file, run, ack[1]);
        }
        ::close(ack[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(chance)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exited by itself";
        ++kills;
        const std::vector<std::uint32_t> indexes = ReadAcknowledged(ack[0]);
        ::close(ack[0]);

        PreferenceStore store(file);
        for (std::uint32_t index : indexes) {
            const bool intact = index % 2 == 0 ? store.GetInt(Key(run, index)) == IntValue(run, index)
                                               : store.GetString(Key(run, index)) == TextValue(run, index);
            lost += intact ? 0 : 1;
        }
        acknowledged += static_cast<int>(indexes.size());
    }
    std::printf("crash test: %d kills, %d writes acknowledged, %d writes lost\n", kills, acknowledged, lost);
    RecordProperty("kills", kills);
    RecordProperty("acknowledged", acknowledged);
    RecordProperty("lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(acknowledged, kRuns);  // the kills landed among writes, not only before the first one
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

}  // namespace
