// The players' templates against the baked assets: every sound id plays the clip the bake made for
// it, and the music player holds the baked music.

#include <gtest/gtest.h>

#include "content/SoundPlayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

engine::AtlasCatalog BakedAssets() {
    engine::AtlasCatalog catalog;
    EXPECT_TRUE(catalog.Load(TWINPAWS_ASSETS_DIR));
    return catalog;
}

TEST(SoundPlayersTest, EverySoundIdPlaysItsBakedClip) {
    const engine::AtlasCatalog catalog = BakedAssets();
    HeadlessWorld world;
    SoundManage& sound = content::SoundPlayers::sound().Instantiate(world.scene);
    std::vector<std::string> baked;
    for (int id = 1; id <= 13; ++id) {
        sound.PlaySound(id);
        baked.push_back(catalog.SoundName(id).value_or("missing"));
    }
    world.Frames(1);
    EXPECT_EQ(world.backend.PlayedClips(), baked);
    EXPECT_TRUE(world.log.Texts().empty());
}

TEST(SoundPlayersTest, TheMusicPlayerLoopsTheBakedMusic) {
    const engine::AtlasCatalog catalog = BakedAssets();
    HeadlessWorld world;
    MusicManage& music = content::SoundPlayers::music().Instantiate(world.scene);
    const auto* source = music.node().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip().has_value());
    EXPECT_TRUE(catalog.SoundFile(source->clip()->name).has_value());
    EXPECT_TRUE(source->loop());
}

}  // namespace
