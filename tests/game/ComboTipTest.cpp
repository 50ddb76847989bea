// The combo tip on the headless world at 60 frames a second, from its template with the baked fonts,
// on a page: its pop-in, hold and fade-out, its count and caption, and a second tip beside the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "config/GameConfig.h"
#include "content/EffectTemplates.h"
#include "content/StageTemplates.h"
#include "content/fonts/BitmapFonts.h"
#include "core/events/Event.h"
#include "core/fonts/ImageText.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/ComboTip.h"
#include "tests/game/RecordingPage.h"
#include "tests/support/DisplayWorld.h"
#include "tests/support/GameViewWorld.h"

namespace boardgametest {
namespace {

using Norvane::Core::Events::Event;
using Norvane::Core::Fonts::ImageText;

constexpr double kFrame = 1.0 / 60.0;

// The tip's look after one frame.
struct Look {
    float time;
    float scale;
    float alpha;
};

// Every sprite the tip draws, its own and those of its count and caption.
void CollectSprites(const engine::Node& node, std::vector<const engine::SpriteRenderer*>& sprites) {
    if (const auto* sprite = node.GetComponent<engine::SpriteRenderer>()) {
        sprites.push_back(sprite);
    }
    for (const engine::Node* child : node.Children()) {
        CollectSprites(*child, sprites);
    }
}

class ComboTipTest : public ::testing::Test {
  protected:
    ComboTipTest() {
        EXPECT_TRUE(catalog.Load(TWINPAWS_ASSETS_DIR));
        content::BitmapFonts::Load(catalog);
        content::StageTemplates::SetSortingLayers(w.world.scene);
        page.OnInit(GameConfig::MAIN_INDEX);
    }

    ComboTip& Open(int count) {
        ComboTip& tip = content::EffectTemplates::ComboTip_link().Instantiate(w.world.scene);
        page.addChild(&tip);
        tip.init(count);
        return tip;
    }

    // The tip's looks frame by frame until it is gone, at most two seconds; the first entry is its look
    // before the first frame.
    std::vector<Look> Film(const ComboTip& tip) {
        const engine::Ref<ComboTip> alive(const_cast<ComboTip*>(&tip));
        const float start = w.world.scene.time();
        std::vector<Look> looks{{0, tip.scale(), tip.alpha()}};
        for (int frame = 0; alive && frame * kFrame < 2; ++frame) {
            w.world.Frames(1);
            if (alive) {
                looks.push_back({w.world.scene.time() - start, alive->scale(), alive->alpha()});
            }
        }
        return looks;
    }

    void Run(float seconds) { w.world.Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::AtlasCatalog catalog;
    coretest::DisplayWorld w{kFrame};
    RecordingPage& page = w.Make<RecordingPage>("MainPage");
};

TEST_F(ComboTipTest, PopsInHoldsAndFadesOutInAboutSevenTenths) {
    ComboTip& tip = Open(2);
    EXPECT_EQ(tip.x(), 240);
    EXPECT_EQ(tip.y(), 130);
    const std::vector<Look> film = Film(tip);
    // It starts clear at five times its size.
    EXPECT_FLOAT_EQ(film.front().scale, 5);
    EXPECT_FLOAT_EQ(film.front().alpha, 0);

    const auto phase = [&film](float from, float to) {
        std::vector<Look> part;
        std::copy_if(film.begin(), film.end(), std::back_inserter(part),
                     [from, to](const Look& look) { return look.time > from && look.time <= to; });
        return part;
    };
    // The pop-in: down from 5, overshooting below 1, and opaque by 0.4 s.
    const std::vector<Look> popIn = phase(0, 0.4f);
    ASSERT_FALSE(popIn.empty());
    EXPECT_FLOAT_EQ(popIn.front().scale, 5);
    const auto smallest = std::min_element(popIn.begin(), popIn.end(),
                                           [](const Look& a, const Look& b) { return a.scale < b.scale; });
    EXPECT_LT(smallest->scale, 0.95f);
    EXPECT_GT(smallest->alpha, 1);
    EXPECT_GT(popIn[popIn.size() / 4].alpha, 0.5f);
    // The hold: at full size, opaque.
    for (const Look& look : phase(0.47f, 0.55f)) {
        EXPECT_FLOAT_EQ(look.scale, 1) << look.time;
        EXPECT_FLOAT_EQ(look.alpha, 1) << look.time;
    }
    EXPECT_EQ(w.world.log.Count("StopInAnim"), 1);
    // The fade-out: shrinking and fading together, down to a fifth of the size.
    const std::vector<Look> fadeOut = phase(0.6f, 2);
    ASSERT_GT(fadeOut.size(), 5u);
    for (std::size_t i = 1; i < fadeOut.size(); ++i) {
        EXPECT_LT(fadeOut[i].scale, fadeOut[i - 1].scale) << fadeOut[i].time;
        EXPECT_LT(fadeOut[i].alpha, fadeOut[i - 1].alpha) << fadeOut[i].time;
        EXPECT_NEAR(fadeOut[i].alpha, (fadeOut[i].scale - 0.2f) / 0.8f, 1e-5) << fadeOut[i].time;
    }
    EXPECT_GE(fadeOut.back().scale, 0.2f - 1e-5f);
    EXPECT_LT(fadeOut.back().scale, 0.3f);
    // Gone after about 0.7 s: its phases each begin a frame or two after the one before ended.
    EXPECT_GT(film.back().time, 0.7f);
    EXPECT_LT(film.back().time, 0.7f + 8 * kFrame);
}

TEST_F(ComboTipTest, IsNeverDrawnAtFullSizeBeforeItsPopInAndEndsInvisible) {
    ComboTip& tip = Open(3);
    const engine::Ref<ComboTip> alive(&tip);
    ASSERT_TRUE(tip.DimissTime);
    const engine::Ref<engine::Node> hold(&tip.DimissTime->node());
    // The most opaque picture drawn in each frame, -1 when none is drawn.
    std::vector<float> drawn;
    for (int frame = 0; frame < 60 && (frame == 0 || alive); ++frame) {
        w.world.Frames(1);
        float most = -1;
        for (const engine::DrawItem* item : w.world.backend.lastFrame().Sprites()) {
            most = std::max(most, std::get<engine::SpriteDraw>(item->shape).color.a);
        }
        drawn.push_back(most);
    }
    EXPECT_FALSE(alive);
    EXPECT_FALSE(hold);
    ASSERT_GT(drawn.size(), 40u);
    EXPECT_EQ(drawn[0], 0);
    EXPECT_GE(*std::max_element(drawn.begin(), drawn.end()), 1);
    // The last frame with the tip draws it nearly clear; the frame it goes draws nothing.
    EXPECT_GE(drawn[drawn.size() - 2], 0);
    EXPECT_LT(drawn[drawn.size() - 2], 0.1f);
    EXPECT_EQ(drawn.back(), -1);
}

TEST_F(ComboTipTest, ShowsItsCountBesideTheComboCaptionAndFadesBoth) {
    ComboTip& tip = Open(12);
    ASSERT_TRUE(tip.ComboTxt);
    const std::vector<int> digits = GameViewWorld::Digits(*tip.ComboTxt);
    ASSERT_EQ(digits.size(), 3u);
    EXPECT_EQ(digits[0], 2);
    EXPECT_EQ(digits[1], 1);
    EXPECT_EQ(digits[2], -1);

    std::vector<std::string> caption;
    for (const engine::Node* child : tip.node().Children()) {
        if (child->GetComponent<ImageText>() == nullptr) {
            continue;
        }
        for (const engine::Node* glyph : child->Children()) {
            caption.push_back(glyph->GetComponent<engine::SpriteRenderer>()->region());
        }
    }
    EXPECT_EQ(caption, (std::vector<std::string>{"font2_C", "font2_O", "font2_M", "font2_B", "font2_O"}));

    Run(0.1f);
    std::vector<const engine::SpriteRenderer*> sprites;
    CollectSprites(tip.node(), sprites);
    ASSERT_GT(sprites.size(), 5u);
    EXPECT_GT(tip.alpha(), 0);
    EXPECT_LT(tip.alpha(), 1);
    for (const engine::SpriteRenderer* sprite : sprites) {
        EXPECT_EQ(sprite->sortingLayerName(), content::EffectTemplates::kEffectLayer) << sprite->region();
        ASSERT_FALSE(sprite->materials().empty()) << sprite->region();
        EXPECT_FLOAT_EQ(sprite->materials().front().color().a, tip.alpha()) << sprite->region();
    }
    EXPECT_TRUE(w.world.log.Texts().empty());
}

TEST_F(ComboTipTest, ASecondTipRunsItsOwnCourseBesideTheFirst) {
    const engine::Ref<ComboTip> first(&Open(2));
    Run(0.45f);
    const engine::Ref<ComboTip> second(&Open(3));
    Run(0.1f);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // The first holds at full size while the second still drops in.
    EXPECT_FLOAT_EQ(first->scale(), 1);
    EXPECT_GT(second->scale(), 1.5f);
    EXPECT_EQ(GameViewWorld::Digits(*first->ComboTxt)[0], 2);
    EXPECT_EQ(GameViewWorld::Digits(*second->ComboTxt)[0], 3);
    Run(0.3f);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    Run(0.45f);
    EXPECT_FALSE(second);
    EXPECT_EQ(w.world.log.Count("StopInAnim"), 2);
}

}  // namespace
}  // namespace boardgametest
