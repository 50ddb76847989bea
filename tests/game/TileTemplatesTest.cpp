// The tile and firework templates against the baked art: every picture they draw is a region of its
// atlas, drawn at its baked size, and every burst clip steps through all frames of its strip.

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "content/StageTemplates.h"
#include "content/TileTemplates.h"
#include "core/display/MovieClip.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace boardgametest {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::MovieClip;

// A catalog of the baked art and a headless world, made anew for each test; templates are
// instantiated into the world and measured against the catalog.
class TileTemplatesTest : public ::testing::Test {
  protected:
    TileTemplatesTest() {
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(catalog.Load(TWINPAWS_ASSETS_DIR));
        content::StageTemplates::SetSortingLayers(world.scene);
    }

    // The region drawn, checked against the catalog: drawn at the baked size of one frame.
    void ExpectBaked(const engine::SpriteRenderer& sprite) {
        const engine::AtlasRegion* region = catalog.Find(sprite.atlas(), sprite.region());
        // ASSERT leaves only this helper, so the calling test carries on after a missing region.
        ASSERT_NE(region, nullptr) << sprite.atlas() << "/" << sprite.region();
        const float perUnit = static_cast<float>(catalog.pixelsPerUnit());
        // A region is a grid of frames, so 640 pixels in 10 columns must be drawn 64 pixels wide,
        // divided by the pixels per unit.
        EXPECT_FLOAT_EQ(sprite.size().x, static_cast<float>(region->width / region->columns) / perUnit);
        EXPECT_FLOAT_EQ(sprite.size().y, static_cast<float>(region->height / region->rows) / perUnit);
    }

    engine::AtlasCatalog catalog;
    HeadlessWorld world;
};

TEST_F(TileTemplatesTest, EveryKindHasItsBakedPictureFillingTheCell) {
    Tile& tile = content::TileTemplates::Tile_link().Instantiate(world.scene);
    // Checked first, because the loop indexes bgs by kind.
    ASSERT_EQ(tile.bgs.size(), static_cast<std::size_t>(GameConfig::typeNum));
    for (int kind = 0; kind < GameConfig::typeNum; ++kind) {
        const engine::Node& picture = tile.bgs[kind].Instantiate(world.scene);
        const auto* sprite = picture.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->region(), "tile" + std::to_string(kind));
        ExpectBaked(*sprite);
        // Design units are hundredths of a world unit, so a width of 56 is drawn 0.56 wide.
        EXPECT_FLOAT_EQ(sprite->size().x, GameConfig::tileWidth / 100.0f);
    }
    EXPECT_TRUE(world.log.Texts().empty());
}

TEST_F(TileTemplatesTest, EveryBurstPlaysItsWholeStrip) {
    FireCracker& firework = content::TileTemplates::FireCracker_link().Instantiate(world.scene);
    ASSERT_EQ(firework.Bombs.size(), std::size(content::TileTemplates::kBursts));
    for (const auto& bomb : firework.Bombs) {
        DisplayObject& burst = bomb.Instantiate(world.scene);
        // Instantiate gives the base display type; the cast yields null if the burst is not a
        // movie clip.
        const auto* clip = dynamic_cast<MovieClip*>(&burst);
        ASSERT_NE(clip, nullptr);
        const auto* sprite = burst.node().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ExpectBaked(*sprite);
        const engine::AtlasRegion* strip = catalog.Find(sprite->atlas(), sprite->region());
        ASSERT_NE(strip, nullptr);
        // The expected count comes from the catalog: a strip of 4 columns and 3 rows needs 12
        // frames.
        EXPECT_EQ(clip->totalFrames(), strip->columns * strip->rows);
    }
}

}  // namespace
}  // namespace boardgametest
