#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/PreferenceStoreFiles.h"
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

// The child: writes values, alternating ints and strings, one a frame, until it is killed, and tells
// the parent through the pipe the index of each write once a frame has seen it acknowledged. While
// many writes wait, the frames wait a little for the writer, as a player cannot outrun the disk.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int run, int ackPipe,
                                   engine::BackgroundWriter::Kind writer) {
    constexpr std::size_t kMostWaiting = 8;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PreferenceStore store(file, {}, writer);
    std::deque<std::pair<std::uint32_t, PreferenceStore::Change>> waiting;
    for (std::uint32_t index = 0;; ++index) {
        waiting.emplace_back(index, index % 2 == 0 ? store.SetInt(Key(run, index), IntValue(run, index))
                                                   : store.SetString(Key(run, index), TextValue(run, index)));
        store.Flush();
        if (waiting.size() > kMostWaiting) {
            store.Drain(std::chrono::milliseconds(1));
        }
        for (; !waiting.empty() && store.acknowledged(waiting.front().second); waiting.pop_front()) {
            if (::write(ackPipe, &waiting.front().first, sizeof(std::uint32_t)) != sizeof(std::uint32_t)) {
                ::_exit(2);
            }
        }
    }
}

// Waits until the child's first acknowledgement is in the pipe, for a few seconds at most.
bool FirstAcknowledgementArrives(int ackPipe) {
    pollfd waiting{.fd = ackPipe, .events = POLLIN, .revents = 0};
    return ::poll(&waiting, 1, 10000) == 1;
}

std::vector<std::uint32_t> ReadAcknowledged(int ackPipe) {
    std::vector<std::uint32_t> indexes;
    std::uint32_t index = 0;
    while (::read(ackPipe, &index, sizeof index) == sizeof index) {
        indexes.push_back(index);
    }
    return indexes;
}

// A child process writes to one store and is killed with SIGKILL at a random moment after it saw its
// first write acknowledged, again and again on the same file; every write it had seen acknowledged
// must then read back with its exact value.
class PreferenceStoreCrashTest : public EachWriter {};

TEST_P(PreferenceStoreCrashTest, EveryAcknowledgedWriteSurvivesSigkill) {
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
            WriteUntilKilled(file, run, ack[1], GetParam());
        }
        ::close(ack[1]);
        const bool writing = FirstAcknowledgementArrives(ack[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(chance)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(writing) << "no write was acknowledged";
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
    EXPECT_GT(acknowledged, kRuns);  // the kills landed among writes, not only after the first one
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreCrashTest, kEachWriterKind, EachWriter::Name);

}  // namespace
