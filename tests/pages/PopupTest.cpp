/*
 * Opens popups from hand-written row lists on a headless page and checks their layout, the window
 * ids they take and how they close. Every test goes through Open, which hangs a popup on the page
 * and builds its rows with Init. Ids come from a shared pool of 20, so a popup that failed to
 * return its id would show in FreeIds. Closing is followed through the page, which collects the
 * names of the pressed buttons in closed and lets go of PopupObj.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "content/WindowTemplates.h"
#include "engine/base/RgbaImage.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/PictureStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "pages/PopupRow.h"
#include "pages/RunState.h"
#include "pages/winImageload.h"
#include "services/GameData.h"
#include "services/UHttp.h"
#include "tests/pages/WindowWorld.h"
#include "tests/support/TempFolder.h"

namespace pagestest {
namespace {

using Norvane::Core::Display::DisplayObject;

class PopupTest : public ::testing::Test {
  protected:
    // The destructor body runs before w is destroyed, so the shared state is reset while the world
    // still exists, and no id or setting reaches the next test.
    ~PopupTest() override { RunState::Reset(); }

    // Init comes last, on a popup that already has its page. A second call moves PopupObj on to
    // the new popup while the first stays alive, so a test with two popups must keep the returned
    // references.
    Popup& Open(const std::vector<poppara>& rows) {
        Popup& popup = content::WindowTemplates::PopAd_link().Instantiate(w.world.scene);
        w.page.addChild(&popup);
        w.page.PopupObj = &popup;
        popup.Init(rows);
        return popup;
    }
    static poppara Row(int type, int title_id, std::optional<std::string> name = std::nullopt) {
        return poppara{type, title_id, std::move(name), std::nullopt};
    }
    std::vector<poppara> RateRows() { return {Row(0, 0), Row(1, 0), Row(2, 0, "like"), Row(3, 2, "close")}; }

    WindowWorld w;
};

TEST_F(PopupTest, RowsStackAndCentreOnThePopup) {
    Popup& popup = Open(RateRows());
    // The row heights add up: 42 for the title, 40 for the message, 35 for the middle button and
    // 40 for the bottom one make 157. Each row then lies at its top minus 79, which is half of 157
    // rounded up, so the third is at 82 - 79 = 3.
    EXPECT_FLOAT_EQ(popup.init_y, 157);
    ASSERT_EQ(popup.ObjAry.size(), 4u);
    const float tops[] = {0, 42, 82, 117};
    for (std::size_t i = 0; i < popup.ObjAry.size(); ++i) {
        DisplayObject* row = popup.ObjAry[i].get();
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->x(), -110);
        EXPECT_FLOAT_EQ(row->y(), tops[i] - 79);
        // The caption is the row's last child node, centred on the popup.
        engine::Node* caption = row->node().child(row->node().childCount() - 1);
        EXPECT_NEAR(caption->position().x, popup.node().position().x, 1e-5f);
    }
    EXPECT_LT(popup.WinId(), 20);
}

TEST_F(PopupTest, TwoPopupsTakeTwoIdsAndGiveAllBack) {
    Popup& first = Open(RateRows());
    Popup& second = Open(RateRows());
    EXPECT_NE(first.WinId(), second.WinId());
    EXPECT_EQ(WindowsBase::FreeIds().size(), 18u);
    first.Dispose();
    second.Dispose();
    // Sorted before comparing, because ids may come back in any order; what counts is that 0 to 19
    // are each there once.
    std::vector<int> ids = WindowsBase::FreeIds();
    std::sort(ids.begin(), ids.end());
    std::vector<int> all(20);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(ids, all);
}

TEST_F(PopupTest, ButtonPressClosesAndReportsItsName) {
    Open(RateRows());
    w.Run(0.5f);
    // The middle button of the third row: 82 + 17.5 below the stack's top, 79 above the centre.
    w.Tap(240, 400 + 82 + 17.5f - 79);
    w.Run(0.6f);
    EXPECT_EQ(w.page.closed, std::vector<std::string>{"like"});
    EXPECT_FALSE(w.page.PopupObj);
    EXPECT_EQ(WindowsBase::FreeIds().size(), 20u);
}

TEST_F(PopupTest, EscapePressesTheBottomButtonAndReportsItsName) {
    Popup& popup = Open(RateRows());
    w.Run(0.5f);
    EXPECT_FALSE(popup.OnKey(engine::Key::Enter));
    EXPECT_TRUE(popup.OnKey(engine::Key::Escape));
    w.Run(0.6f);
    EXPECT_EQ(w.page.closed, std::vector<std::string>{"close"});
    EXPECT_FALSE(w.page.PopupObj);

    // Without a bottom button there is no way out by the key.
    Popup& noExit = Open({Row(0, 0), Row(2, 0, "like")});
    w.Run(0.5f);
    EXPECT_FALSE(noExit.OnKey(engine::Key::Escape));
    w.Run(0.6f);
    // Still the one entry of the first popup, so the refused key closed nothing.
    EXPECT_EQ(w.page.closed, std::vector<std::string>{"close"});
}

TEST_F(PopupTest, UnknownKindsAndArtAreSkippedWithALogLine) {
    Popup& popup = Open({Row(0, 7), Row(9, 0), Row(3, 2, "close")});
    // The title without art keeps its row and its height, while the unknown type gets no row at
    // all: 42 + 40 = 82.
    EXPECT_EQ(popup.ObjAry.size(), 2u);
    EXPECT_FLOAT_EQ(popup.init_y, 82);
    EXPECT_EQ(w.LogCount("popup row has no art 7"), 1);
    EXPECT_EQ(w.LogCount("popup row of unknown type 9"), 1);
}

TEST_F(PopupTest, ImageRowShowsTheCachedIconOnlyWhenItDecodes) {
    TempFolder folder;
    const engine::DataFolder data(folder.path());
    UHttp::LocalData = &data;
    GameData::getInstance().tujian_icon = "good";
    // Two by two pixels of four bytes each make the 16 bytes.
    const engine::RgbaImage icon{2, 2, std::vector<std::uint8_t>(16, 200)};
    ASSERT_TRUE(data.Write("good.png", *engine::PngCodec::Encode(icon)));
    ASSERT_TRUE(data.Write("bad.png", "not a picture"));

    Popup& good = Open({Row(0, 2), Row(4, 0), Row(3, 2, "close")});
    // The name changes after the first popup is built, so the checks below also show that a row
    // keeps the icon name it was opened with.
    GameData::getInstance().tujian_icon = "bad";
    Popup& bad = Open({Row(4, 0)});
    w.Run(0.1f);
    auto images = [](Popup& popup, std::size_t row) {
        // The cast is unchecked: row must be the index of an image row.
        return static_cast<winImageload*>(popup.ObjAry[row].get())->Images->activeSelf();
    };
    EXPECT_TRUE(images(good, 1));
    EXPECT_FALSE(images(bad, 0));
    // The icon is drawn from the scene's pictures, kept under its own name.
    const engine::PictureStore::Picture* kept = w.world.scene.pictures().Find("good");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->image.width, 2U);
    EXPECT_EQ(w.world.scene.pictures().Find("bad"), nullptr);
    const auto* sprite =
        static_cast<winImageload*>(good.ObjAry[1].get())->Images->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->atlas(), engine::PictureStore::kAtlas);
    EXPECT_EQ(sprite->region(), "good");
    EXPECT_FLOAT_EQ(good.init_y, 42 + 80 + 40);
}

}  // namespace
}  // namespace pagestest
