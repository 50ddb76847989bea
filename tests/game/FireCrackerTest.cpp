// The new-record fireworks on the headless world at 60 frames a second, on a page of a stage whose
// effects player is the real one: delays, bursts, places, sounds and life time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "content/SoundPlayers.h"
#include "content/StageTemplates.h"
#include "content/TileTemplates.h"
#include "core/display/MovieClip.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/FireCracker.h"
#include "tests/game/RecordingPage.h"
#include "tests/support/DisplayWorld.h"

namespace boardgametest {
namespace {

using Norvane::Core::Display::MovieClip;

// Launches fireworks on a page, steps the world by fixed frames and reads what came of them: the
// clips the backend played, the burst under a firework's node and whether a reference to the
// firework still holds. The fixture joins the sound player, stage and page before any launch. Time
// passes only while a test runs frames, so each check sees the state at a known moment.
constexpr double kFireCrackerFrame = 1.0 / 60.0;

class FireCrackerTest : public ::testing::Test {
  protected:
    FireCrackerTest() {
        content::StageTemplates::SetSortingLayers(w.world.scene);
        engine::Random::SeedStreams(3);
        w.stage.sound = &sound;
        page.OnInit(GameConfig::MAIN_INDEX);
        page.setStage(&w.stage);
    }

    FireCracker& Launch(float delay, int soundId) {
        FireCracker& firework = content::TileTemplates::FireCracker_link().Instantiate(w.world.scene);
        page.addChild(&firework);
        firework.init(delay, soundId);
        return firework;
    }

    // Rounds to whole frames instead of truncating: 0.45f lies just below 0.45, so its quotient
    // falls just short of 27 and a plain cast would run 26 frames.
    void Run(float seconds) { w.world.Frames(static_cast<int>(std::lround(seconds / kFireCrackerFrame))); }
    std::vector<std::string> Played() const { return w.world.backend.PlayedClips(); }

    // The burst the firework shows, or null.
    static const MovieClip* BurstOf(const FireCracker& firework) {
        for (engine::Node* child : firework.node().Children()) {
            if (const auto* clip = child->GetComponent<MovieClip>()) {
                return clip;
            }
        }
        return nullptr;
    }

    // Must stay the first member: members are initialised in declaration order, and the two
    // references below are made from it.
    coretest::DisplayWorld w{kFireCrackerFrame};
    SoundManage& sound = content::SoundPlayers::sound().Instantiate(w.world.scene);
    RecordingPage& page = w.Make<RecordingPage>("MainPage");
};

// The runs add up to 0.45, 0.55, 0.75, 2.4 and 2.6 s. The burst is due at 0.5 s and the firework
// is gone by 2.6 s but not by 2.4 s, so its two seconds count from the burst, not from the launch.
TEST_F(FireCrackerTest, GoesOffAfterItsDelayAndLivesTwoSeconds) {
    // Held through a Ref because it turns false once the firework is gone, where a plain reference
    // would dangle.
    const engine::Ref<FireCracker> firework(&Launch(0.5f, GameConfig::Fireworks1Clip));
    Run(0.45f);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(BurstOf(*firework), nullptr);

    Run(0.1f);
    EXPECT_EQ(Played(), std::vector<std::string>{sound.Fireworks1Clip.name});
    const MovieClip* burst = BurstOf(*firework);
    ASSERT_NE(burst, nullptr);
    const auto* picture = burst->node().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sortingLayerName(), "GroundLayer");
    EXPECT_EQ(picture->sortingOrder(), FireCracker::kBurstOrder);
    // The burst's picture may be any one of kBursts, so only membership is checked.
    EXPECT_NE(std::find(std::begin(content::TileTemplates::kBursts),
                        std::end(content::TileTemplates::kBursts), picture->region()),
              std::end(content::TileTemplates::kBursts));
    // The strip plays.
    Run(0.2f);
    ASSERT_NE(BurstOf(*firework), nullptr);
    EXPECT_GT(BurstOf(*firework)->currentFrame(), 1);

    Run(1.65f);
    EXPECT_TRUE(firework);
    Run(0.2f);
    EXPECT_FALSE(firework);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(FireCrackerTest, GoesOffInTheUpperPartOfTheScreen) {
    std::vector<engine::Ref<FireCracker>> fireworks;
    // Forty launches give the place many draws to test against the bounds.
    for (int i = 0; i < 40; ++i) {
        fireworks.emplace_back(&Launch(0, GameConfig::Fireworks2Clip));
    }
    w.world.Frames(2);
    for (const engine::Ref<FireCracker>& firework : fireworks) {
        ASSERT_TRUE(firework);
        EXPECT_GE(firework->x(), FireCracker::kMinX);
        EXPECT_LE(firework->x(), FireCracker::kMaxX);
        EXPECT_GE(firework->y(), FireCracker::kMinY);
        EXPECT_LE(firework->y(), FireCracker::kMaxY);
        // A number equals its floor only when it is whole: 240 passes, 240.5 fails.
        EXPECT_EQ(firework->x(), std::floor(firework->x()));
        EXPECT_EQ(firework->y(), std::floor(firework->y()));
    }
}

// At 0.2 s only the first launch is due; at 1.6 s all three are. The two launches that share a
// clip go off 0.6 s apart, far enough for both to sound.
TEST_F(FireCrackerTest, TheCelebrationSoundsThreeTimes) {
    Launch(0.1f, GameConfig::Fireworks1Clip);
    Launch(0.8f, GameConfig::Fireworks2Clip);
    Launch(1.4f, GameConfig::Fireworks2Clip);
    Run(0.2f);
    EXPECT_EQ(Played(), std::vector<std::string>{sound.Fireworks1Clip.name});
    Run(1.4f);
    EXPECT_EQ(Played(), (std::vector<std::string>{sound.Fireworks1Clip.name, sound.Fireworks2Clip.name,
                                                  sound.Fireworks2Clip.name}));
}

// Here the same clip is asked for twice, only 0.2 s apart, and the 1.2 s run passes both delays,
// so the single entry means the second request was dropped, not still pending.
TEST_F(FireCrackerTest, FireworksWithinTheSoundsWaitSoundOnce) {
    Launch(0.8f, GameConfig::Fireworks2Clip);
    Launch(1.0f, GameConfig::Fireworks2Clip);
    Run(1.2f);
    EXPECT_EQ(Played(), std::vector<std::string>{sound.Fireworks2Clip.name});
}

}  // namespace
}  // namespace boardgametest
