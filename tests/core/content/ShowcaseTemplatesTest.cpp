// The showcase's pieces as templates: each sized from one frame of its baked picture, the strips laid
// out as clips of their frames, the button's picture clip stepping through the button's frames, and a
// picture the assets lack reported and drawn as nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ShowcaseTemplates.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tests/support/DisplayWorld.h"

namespace {

using content::ShowcaseTemplates;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::MovieClip;
using Norvane::Core::Display::SimpleButton;

class ShowcaseTemplatesTest : public ::testing::Test {
  protected:
    ShowcaseTemplatesTest() { EXPECT_TRUE(catalog.Load(TWINPAWS_ASSETS_DIR)); }

    // The piece's own picture, or that of its picture clip (the button's).
    static const engine::SpriteRenderer& Picture(const DisplayObject& piece) {
        const auto* own = piece.node().GetComponent<engine::SpriteRenderer>();
        return own != nullptr ? *own
                              : *piece.node().Children().front()->GetComponent<engine::SpriteRenderer>();
    }

    // A single picture's size as baked, in world units.
    engine::Vec2 BakedSize(const std::string& region) const {
        const engine::AtlasRegion* baked = catalog.Find(catalog.AtlasHolding(region).value_or(""), region);
        EXPECT_NE(baked, nullptr) << region;
        const auto perUnit = static_cast<float>(catalog.pixelsPerUnit());
        return baked == nullptr ? engine::Vec2{}
                                : engine::Vec2{static_cast<float>(baked->width) / perUnit,
                                               static_cast<float>(baked->height) / perUnit};
    }

    coretest::DisplayWorld display;
    engine::AtlasCatalog catalog;
};

TEST_F(ShowcaseTemplatesTest, EveryPieceIsOneFrameOfItsBakedPicture) {
    const ShowcaseTemplates templates(catalog);
    engine::Scene& scene = display.world.scene;
    struct Case {
        DisplayObject& piece;
        const char* region;
        engine::Vec2 size;  // world units: one frame's design size, 100 design units to a world unit
    };
    const std::vector<Case> cases{
        {templates.background().Instantiate(scene), "bgGame", {4.8f, 8}},
        {templates.tile(20).Instantiate(scene), "tile20", {0.56f, 0.56f}},
        {templates.tileSelected().Instantiate(scene), "tileSelected", {0.56f, 0.56f}},
        {templates.digit(1, 7).Instantiate(scene), "GemNum7", BakedSize("GemNum7")},
        {templates.heart().Instantiate(scene), "heart", {0.48f, 0.48f}},
        {templates.burst().Instantiate(scene), "burst", {0.8f, 0.8f}},
        {templates.playButton().Instantiate(scene), "btnPlay", {2.1f, 0.72f}},
    };
    for (const Case& c : cases) {
        const engine::SpriteRenderer& picture = Picture(c.piece);
        EXPECT_EQ(picture.region(), c.region);
        EXPECT_EQ(picture.atlas(), catalog.AtlasHolding(c.region).value_or("")) << c.region;
        EXPECT_NEAR(picture.size().x, c.size.x, 1e-5f) << c.region;
        EXPECT_NEAR(picture.size().y, c.size.y, 1e-5f) << c.region;
    }
    // What is pressed is touched over the whole of its picture.
    for (DisplayObject* pressable : {&cases[1].piece, &cases.back().piece}) {
        const auto* collider = pressable->node().GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_NEAR(collider->size().x, Picture(*pressable).size().x, 1e-5f);
        EXPECT_NEAR(collider->size().y, Picture(*pressable).size().y, 1e-5f);
    }
}

TEST_F(ShowcaseTemplatesTest, StripsAreClipsOfAllTheirFramesThatLoop) {
    const ShowcaseTemplates templates(catalog);
    MovieClip& heart = templates.heart().Instantiate(display.world.scene);
    EXPECT_EQ(heart.totalFrames(), 15);
    const engine::Vec2 scale = Picture(heart).materials().front().mainTextureScale();
    EXPECT_FLOAT_EQ(scale.x, 1.0f / 15);
    EXPECT_FLOAT_EQ(scale.y, 1);
    // A template waits to be played; played, it runs through its frames and starts over.
    display.world.Frames(10);
    EXPECT_EQ(heart.currentFrame(), 0);
    heart.play();
    std::vector<int> shown;
    for (int frame = 0; frame < 120; ++frame) {
        display.world.Frames(1);
        if (heart.currentFrame() != 0 && (shown.empty() || shown.back() != heart.currentFrame())) {
            shown.push_back(heart.currentFrame());
        }
    }
    ASSERT_GE(shown.size(), 20U);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[13], 14);
    EXPECT_EQ(shown[14], 1);
}

TEST_F(ShowcaseTemplatesTest, TheButtonsPictureClipShowsThePressedFrame) {
    const ShowcaseTemplates templates(catalog);
    SimpleButton& button = templates.playButton().Instantiate(display.world.scene);
    display.stage.addChild(&button);
    button.SetFlashPostion(240, 400);
    display.world.Frames(1);  // the button starts and lays out its picture clip
    const engine::Material& look = Picture(button).materials().front();
    EXPECT_FLOAT_EQ(look.mainTextureScale().x, 1.0f / 3);
    display.world.Press(240, 400);
    display.world.Frames(1);
    EXPECT_FLOAT_EQ(look.mainTextureOffset().x, 1.0f / 3);
    display.world.Release(240, 400);
    display.world.Frames(1);
    EXPECT_FLOAT_EQ(look.mainTextureOffset().x, 0);
}

TEST_F(ShowcaseTemplatesTest, APictureTheAssetsLackIsReportedAndDrawnAsNothing) {
    const engine::AtlasCatalog empty;
    const ShowcaseTemplates templates(empty);
    const auto tile = templates.tile(3);
    EXPECT_TRUE(display.world.log.Contains("showcase: the assets have no \"tile3\"; it is left out"));
    DisplayObject& piece = tile.Instantiate(display.world.scene);
    EXPECT_FLOAT_EQ(Picture(piece).size().x, 0);
    EXPECT_FLOAT_EQ(piece.node().GetComponent<engine::BoxCollider>()->size().x, 0);
}

}  // namespace
