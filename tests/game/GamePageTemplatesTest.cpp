// The game page's template: every piece the editor sets up, on the baked art, and the controls kept
// clear of the board on a full and on the most clipped screen.

#include "content/GamePageTemplates.h"
#include "pages/RunState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/CoordinateSystem.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/HammerScript.h"
#include "tests/game/GamePageWorld.h"

namespace boardgametest {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::ScreenAdaptation;

struct Control {
    const char* region;
    const DisplayObject* object;
};

// The picture of a control: its own sprite or its picture child's.
const engine::SpriteRenderer* PictureOf(const DisplayObject& object) {
    if (const auto* own = object.node().GetComponent<engine::SpriteRenderer>()) {
        return own;
    }
    const engine::Node* picture = object.node().FindChild("picture");
    return picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
}

class GamePageTemplatesTest : public ::testing::TestWithParam<int> {
  protected:
    ~GamePageTemplatesTest() override { RunState::Reset(); }
};

TEST_P(GamePageTemplatesTest, TheControlsOnTheBakedArtStayAboveTheBoard) {
    GamePageWorld w(GetParam());
    MainPage& page = w.Open();
    for (const bool valid :
         {page.Tile_link.valid(), page.ClearMc_link.valid(), page.FireCracker_link.valid(),
          page.FlyScore_link.valid(), page.ComboTip_link.valid(), page.LevelTip_link.valid(),
          page.Nomore_link.valid(), page.GameOverWin_link.valid(), page.LevelComplete_link.valid(),
          page.Shop_link.valid(), page.PauseWin_link.valid(), page.Humer_Button->HammerSelect_link.valid()}) {
        EXPECT_TRUE(valid);
    }
    ASSERT_TRUE(page.Score_num);
    ASSERT_TRUE(page.Gem_num);
    const std::vector<Control> controls = {{"btnPause", page.PauseObj.get()},
                                           {"btnShop", page.ShopButtom.get()},
                                           {"btnReshuffle", page.Frush_Button.get()},
                                           {"btnHint", page.Search_Button.get()},
                                           {"btnHammer", page.Humer_Button.get()}};
    // The top interior row's upper edge.
    const float boardTop = static_cast<float>(GameConfig::mapY + GameConfig::tileHeigh / 2);
    EXPECT_EQ(ScreenAdaptation::clip_flash_height > 40, GetParam() == 600);
    EXPECT_EQ(GameConfig::mapY, 90 - static_cast<int>(ScreenAdaptation::clip_flash_height / 3));
    for (const Control& control : controls) {
        SCOPED_TRACE(control.region);
        ASSERT_NE(control.object, nullptr);
        const engine::SpriteRenderer* picture = PictureOf(*control.object);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->region(), control.region);
        EXPECT_EQ(picture->sortingLayerName(), "UI");
        const auto* collider = control.object->node().GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_LE(control.object->y() + collider->size().y * 50, boardTop);
        EXPECT_GE(control.object->y() - collider->size().y * 50, 0);
    }
    const GameTimer& bar = *page.gameTimer;
    EXPECT_LE(bar.y() + bar.scale() * PictureOf(*bar.Heart)->size().y * 50, boardTop);
    EXPECT_EQ(page.Humer_Button->HammerSelect_link.name(), "HammerSelect");
    // Tiles stand a cell apart, the board's rows below the controls.
    w.Deal({"aa", "a"});
    EXPECT_EQ(w.At(2, 1).x() - w.At(1, 1).x(), 56);
    EXPECT_EQ(w.At(1, 2).y() - w.At(1, 1).y(), 56);
    EXPECT_EQ(w.At(1, 1).y(), static_cast<float>(GameConfig::mapY + 56));
}

// The design's own screen, and a screen wider than the widest the adaptation shows whole, which it
// clips by 47 design units.
INSTANTIATE_TEST_SUITE_P(Screens, GamePageTemplatesTest, ::testing::Values(480, 600));

TEST(GamePageTemplates, TheBurstAndTheHammerAreStripsOfTheirBakedFrames) {
    HeadlessWorld world;
    content::StageTemplates::SetSortingLayers(world.scene);
    for (const auto& [prefab, region] :
         {std::pair{&content::GamePageTemplates::ClearMc_link(), "burst"},
          std::pair{&content::GamePageTemplates::HammerSelect_link(), "hammer"}}) {
        Norvane::Core::Display::MovieClip& clip = prefab->Instantiate(world.scene);
        const auto* sprite = clip.node().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->atlas(), "effects");
        EXPECT_EQ(sprite->region(), region);
    }
}

}  // namespace
}  // namespace boardgametest
