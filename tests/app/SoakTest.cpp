// Ten hours of the bot's play on the headless backend at 1/60 s frames, with the game's invariants
// checked as it plays: score and gems never below zero, the board's cells and the tiles on it agreeing,
// the store holding the gems the game holds. After a warm-up hour the resident memory must stay flat.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "config/GameConfig.h"
#include "content/StageTemplates.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "game/MainPage.h"
#include "pages/GameStage.h"
#include "pages/PageEffectsManager.h"
#include "pages/RunState.h"
#include "services/PreferenceKey.h"
#include "services/publicMethods.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFramesPerHour = 60 * 60 * 60;
constexpr int kHours = 10;
constexpr int kWarmUpHours = 1;
// The board, the file and the resident memory are checked every simulated minute: the memory moves by
// some tens of KiB with the state of play, so many samples keep that out of the slope.
constexpr int kStateEvery = 60 * 60;
// Above this growth of resident memory per simulated hour the run leaks. The allocator's noise under a
// busy machine has reached about 20; a window of audio commands kept whole grew by 340.
constexpr double kMaxSlopeKiBPerHour = 80;
// Only the first problems are kept: one fault repeats every frame.
constexpr std::size_t kMaxProblems = 20;

double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Reads the game's state between frames and notes every broken invariant with the frame it broke in.
class SoakWatch {
  public:
    SoakWatch(GameStage& stage, const engine::PreferenceStore& preferences)
        : stage_(stage), preferences_(preferences) {}

    // What is cheap enough for every frame: the counts and the store's gems.
    void CheckFrame(long frame) {
        if (GameConfig::GEMNUM < 0) {
            Note(frame, "gems " + std::to_string(GameConfig::GEMNUM));
        }
        if (const MainPage* page = Page()) {
            if (page->score() < 0 || page->tmpScore < 0) {
                Note(frame, "score " + std::to_string(page->score()) + ", " + std::to_string(page->tmpScore));
            }
        }
        const int stored = preferences_.GetInt(PreferenceKey::GemNum).value_or(0);
        if (stored != GameConfig::GEMNUM) {
            Note(frame, "the store holds " + std::to_string(stored) + " gems, the game " +
                            std::to_string(GameConfig::GEMNUM));
        }
    }

    // Every cell's kind against the tile registered there, and the file against the store.
    void CheckState(long frame) {
        const engine::PreferenceStore reread(preferences_.file());
        if (reread.GetInt(PreferenceKey::GemNum) != preferences_.GetInt(PreferenceKey::GemNum)) {
            Note(frame, "the preference file's gems differ from the store's");
        }
        const MainPage* page = Page();
        if (page == nullptr || !page->mapData || !page->TileMap) {
            return;  // no board, or a reshuffle rebuilding it
        }
        int liveTiles = 0;
        for (const auto& [name, tile] : *page->TileMap) {
            liveTiles += tile && !tile->removed ? 1 : 0;
        }
        int filledCells = 0;
        for (int y = 0; y < page->yLen; ++y) {
            for (int x = 0; x < page->xLen; ++x) {
                const int kind = page->GetMapXY(x, y);
                const Tile* tile = page->GetTile(MainPage::FindName(x, y));
                const bool shown = tile != nullptr && !tile->removed;
                filledCells += kind >= 0 ? 1 : 0;
                if (kind >= 0 ? !shown || tile->Type - 1 != kind : shown) {
                    Note(frame, "cell " + std::to_string(x) + "," + std::to_string(y) + " holds kind " +
                                    std::to_string(kind) + ", its tile " +
                                    (shown ? "kind " + std::to_string(tile->Type - 1) : std::string("none")));
                }
            }
        }
        if (liveTiles != filledCells) {
            Note(frame, std::to_string(liveTiles) + " tiles on a board of " + std::to_string(filledCells) +
                            " filled cells");
        }
    }

    const std::vector<std::string>& problems() const { return problems_; }

  private:
    const MainPage* Page() const {
        PageInterface* page = stage_.pageManager ? stage_.pageManager->CurGameView.get() : nullptr;
        return dynamic_cast<const MainPage*>(page);
    }

    void Note(long frame, const std::string& what) {
        if (problems_.size() < kMaxProblems) {
            problems_.push_back("frame " + std::to_string(frame) + ": " + what);
        }
    }

    GameStage& stage_;
    const engine::PreferenceStore& preferences_;
    std::vector<std::string> problems_;
};

TEST(SoakTest, TenHoursOfPlayKeepTheInvariantsAndFlatMemory) {
    RunState::Reset();
    TempFolder folder;
    const engine::DataFolder data{folder.path()};
    engine::PreferenceStore preferences{data.preferencesFile()};
    HeadlessWorld world;
    world.calendar.SetUtc(2026, 12, 1, 10);
    publicMethods::Attach(&preferences, &world.calendar);
    GameStage& stage = content::StageTemplates::BuildGame(world.scene, data);
    const auto& bot =
        world.scene.CreateNode("Autoplay").AddComponent<Autoplay>(stage, Autoplay::kDefaultDelaySeconds);
    SoakWatch watch(stage, preferences);

    std::vector<double> hours;
    std::vector<double> residentKiB;
    for (long frame = 1; frame <= long{kHours} * kFramesPerHour; ++frame) {
        world.Frames(1);
        preferences.Flush();
        watch.CheckFrame(frame);
        if (frame % kStateEvery != 0) {
            continue;
        }
        // The file is read against the store once the writer has caught up.
        preferences.Drain();
        watch.CheckState(frame);
        // The test's captured log is no part of the game: emptied, its growth is not counted.
        world.log.Clear();
        if (frame > long{kWarmUpHours} * kFramesPerHour) {
            hours.push_back(static_cast<double>(frame) / kFramesPerHour);
            residentKiB.push_back(ResidentKiB());
        }
    }
    const double slope = Slope(hours, residentKiB);
    std::printf(
        "soak: %d simulated hours, %d pairs, resident %.0f KiB at the end, %.1f KiB per hour after "
        "the warm-up\n",
        kHours, bot.pairs(), residentKiB.back(), slope);
    EXPECT_EQ(watch.problems(), std::vector<std::string>{});
    EXPECT_GT(bot.pairs(), 1000);
    EXPECT_LT(slope, kMaxSlopeKiBPerHour);
    preferences.Drain();
    EXPECT_EQ(preferences.pendingWrites(), 0u);
    publicMethods::Attach(nullptr, nullptr);
    RunState::Reset();
}

}  // namespace
