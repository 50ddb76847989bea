// The board tile on the headless world at 60 frames a second, with a recording page as its root: its
// picture, the selection pulse, touches, the removal and the reshuffle flight.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "board/LinkBoard.h"
#include "config/GameConfig.h"
#include "content/StageTemplates.h"
#include "content/TileTemplates.h"
#include "engine/base/Random.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Tile.h"
#include "tests/game/RecordingPage.h"
#include "tests/support/CaseName.h"
#include "tests/support/DisplayWorld.h"

namespace boardgametest {
namespace {

// Run and FlightTime convert between seconds and whole frames with this, and the world is built
// with the same step.
constexpr double kTileFrame = 1.0 / 60.0;

class TileTest : public ::testing::Test {
  protected:
    TileTest() {
        content::StageTemplates::SetSortingLayers(w.world.scene);
        // The fixed seed makes the random part of a flight the same from run to run.
        engine::Random::SeedStreams(7);
        page.OnInit(GameConfig::MAIN_INDEX);
    }

    // A tile of `kind` in cell (x, y), placed at design (x * 56, y * 56) on the page.
    Tile& MakeTile(int kind, int x, int y) {
        Tile& tile = content::TileTemplates::Tile_link().Instantiate(w.world.scene);
        page.addChild(&tile);
        tile.setPer(kind, x, y, GameConfig::tileWidth, GameConfig::tileHeigh);
        tile.SetFlashPostion(static_cast<float>(x * GameConfig::tileWidth),
                             static_cast<float>(y * GameConfig::tileHeigh));
        // The name puts the x index after the Y and the y index after the X: cell (3, 4) is
        // gamessY3X4. The page is told this name when the tile leaves.
        tile.node().setName(LinkBoard::FindName(x, y));
        return tile;
    }

    // The page sits at the centre of the screen, one pixel per design unit.
    void Touch(const Tile& tile) { w.Tap(240 + tile.x(), 400 + tile.y()); }
    // Rounding to the nearest frame keeps 0.1 s at 6 frames; truncation could lose one to
    // floating-point error.
    void Run(float seconds) { w.world.Frames(static_cast<int>(std::lround(seconds / kTileFrame))); }
    // Frames until the tile's flight timer is gone; the seconds taken.
    float FlightTime(const Tile& tile) {
        int frames = 0;
        // The cap of 600 frames is 10 s. It ends the loop for a flight that never finishes, and
        // the caller's upper bound then fails.
        while (tile.moving2 && frames < 600) {
            w.world.Frames(1);
            ++frames;
        }
        return static_cast<float>(frames * kTileFrame);
    }

    coretest::DisplayWorld w{kTileFrame};
    // Declared after w because its initialiser makes the page inside w.
    RecordingPage& page = w.Make<RecordingPage>("MainPage");
};

TEST_F(TileTest, ShowsThePictureOfItsKindInItsCell) {
    Tile& tile = MakeTile(4, 2, 3);
    // Type is one more than the kind passed in, while region names count from zero: kind 4 gives
    // Type 5 and the picture tile4.
    EXPECT_EQ(tile.Type, 5);
    EXPECT_EQ(tile.xIndex, 2);
    EXPECT_EQ(tile.yIndex, 3);
    EXPECT_EQ(tile.tWidth, 56);
    ASSERT_TRUE(tile.bg);
    EXPECT_EQ(tile.bg->parent(), &tile.node());
    EXPECT_EQ(tile.bg->GetComponent<engine::SpriteRenderer>()->region(), "tile4");
    EXPECT_EQ(tile.bg->position(), tile.node().position());
    EXPECT_EQ(tile.bgs.size(), static_cast<std::size_t>(GameConfig::typeNum));

    // The reference is taken before the change and turns false once the old picture's node is
    // gone, which shows that the picture was replaced and not merely hidden.
    const engine::Ref<engine::Node> first = tile.bg;
    tile.SetType(21);
    w.world.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(tile.bg->GetComponent<engine::SpriteRenderer>()->region(), "tile20");
}

TEST_F(TileTest, AKindWithoutPictureIsLoggedAndShowsNone) {
    Tile& tile = MakeTile(4, 1, 1);
    // Type 22 asks for entry 21 of the pictures, and the log names that zero-based entry.
    tile.SetType(22);
    EXPECT_EQ(w.world.log.Count("tile has no picture of kind 21"), 1);
    // The refused change leaves the picture that was shown before it.
    EXPECT_EQ(tile.bg->GetComponent<engine::SpriteRenderer>()->region(), "tile4");
}

TEST_F(TileTest, SelectionPulsesUntilDeselected) {
    Tile& tile = MakeTile(0, 1, 1);
    // Deselecting a tile that is not selected leaves its scale alone.
    tile.setScale(1.5f);
    tile.setSelected(false);
    EXPECT_FLOAT_EQ(tile.node().localScale().x, 1.5f);
    // The pulse below is measured against a resting scale of 1.
    tile.setScale(1);

    ASSERT_TRUE(tile.SelectedLook);
    EXPECT_FALSE(tile.SelectedLook->activeSelf());
    tile.setSelected(true);
    EXPECT_TRUE(tile.isRunAnim());
    EXPECT_TRUE(tile.SelectedLook->activeSelf());  // framed as well as pulsing
    Run(0.1f);
    const float swollen = tile.node().localScale().x;
    EXPECT_GT(swollen, 1);
    // A second start would have put the scale back to 1 and begun again.
    tile.setSelected(true);
    EXPECT_FLOAT_EQ(tile.node().localScale().x, swollen);
    Run(0.1f);
    // After 12 frames the tile is larger than after 6, so the second setSelected did not restart
    // the pulse.
    EXPECT_GT(tile.node().localScale().x, swollen);

    tile.setSelected(false);
    EXPECT_FALSE(tile.Selected());
    EXPECT_FALSE(tile.isRunAnim());
    EXPECT_FALSE(tile.SelectedLook->activeSelf());
    EXPECT_FLOAT_EQ(tile.node().localScale().x, 1);
    // The pulse loops: still running long after one cycle.
    tile.setSelected(true);
    Run(3);
    EXPECT_TRUE(tile.isRunAnim());
}

TEST_F(TileTest, ATouchReachesThePageOnce) {
    Tile& tile = MakeTile(0, 1, 1);
    // The neighbour of the same kind shows that a touch goes to one tile and not to those beside
    // it.
    MakeTile(0, 2, 1);
    Touch(tile);
    ASSERT_EQ(page.Names(), std::vector<std::string>{"selectTile"});
    EXPECT_EQ(page.calls[0].param.AsBehaviour(), &tile);
}

TEST_F(TileTest, ARemovedTileIgnoresTouches) {
    Tile& tile = MakeTile(0, 1, 1);
    tile.Bomb(1);
    // The flag and the collider change inside the call, well before the burst, so a touch cannot
    // select a tile that is waiting to leave.
    EXPECT_TRUE(tile.removed);
    EXPECT_FALSE(tile.node().GetComponent<engine::BoxCollider>()->enabled());
    // Even with its collider on again (a container passing its pointer state down), it stays silent.
    tile.setColliderEnable(true);
    Touch(tile);
    EXPECT_TRUE(page.calls.empty());
}

// One wait before a burst: framesBefore frames must pass without a call to the page, and
// framesUntilDue further frames must bring both calls.
struct BombCase {
    const char* name;
    float time;
    int framesBefore;
    // For 0.2 s, 11 frames stay silent and 2 more reach the 13th, which leaves one frame for
    // rounding around the 12th.
    int framesUntilDue;

    // gtest finds PrintTo through the argument's type and prints the case's name on failure, where
    // it would otherwise dump the bytes of the struct.
    friend void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }
};

class TileBombTest : public TileTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(TileBombTest, BurstsAndLeavesAfterItsWait) {
    Tile& tile = MakeTile(6, 3, 4);
    // Turns false when the tile is gone, so the test can ask about it without touching a dead
    // object.
    const engine::Ref<Tile> alive(&tile);
    tile.Bomb(GetParam().time);
    w.world.Frames(GetParam().framesBefore);
    EXPECT_TRUE(page.calls.empty());
    w.world.Frames(GetParam().framesUntilDue);
    // The order matters: the burst is asked for while the tile still has its place, then the page
    // is told to forget the tile.
    ASSERT_EQ(page.Names(), (std::vector<std::string>{"showExpAtPos", "RemoveTile"}));
    const auto burst = page.calls[0].param.AsObject<engine::ParamMap>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Get("xx").AsNumber(), 3 * 56.0f);
    EXPECT_EQ(burst->Get("yy").AsNumber(), 4 * 56.0f);
    // Kind 6 is sent as Type 7, the one-based number.
    EXPECT_EQ(burst->Get("Type"), engine::Variant(7));
    EXPECT_EQ(page.calls[1].param.AsString(), "gamessY3X4");
    EXPECT_FALSE(alive);
    // Half a second more shows that neither call is repeated.
    w.world.Frames(30);
    EXPECT_EQ(page.calls.size(), 2u);
}

// After a link the burst waits 0.2 s (12 frames); after the hammer it waits for the next frame.
INSTANTIATE_TEST_SUITE_P(Waits, TileBombTest,
                         ::testing::Values(BombCase{"AfterALink", 0.2f, 11, 2},
                                           BombCase{"AfterTheHammer", 0, 0, 1}),
                         CaseName());

TEST_F(TileTest, ANodeDestroyedFirstStillLeavesTheRegistry) {
    Tile& tile = MakeTile(0, 5, 6);
    const engine::Ref<Tile> alive(&tile);
    // The node goes without a Bomb, so no burst is shown, but the page still hears the name and
    // can drop its entry.
    tile.node().Destroy();
    w.world.Frames(1);
    EXPECT_FALSE(alive);
    ASSERT_EQ(page.Names(), std::vector<std::string>{"RemoveTile"});
    EXPECT_EQ(page.calls[0].param.AsString(), "gamessY5X6");
}

TEST_F(TileTest, ASwappedPairLandsExactlyOnEachOthersCells) {
    Tile& a = MakeTile(2, 1, 1);
    Tile& b = MakeTile(2, 4, 7);
    a.setRotation(30);
    a.SufferTo(b.x(), b.y(), b.xIndex, b.yIndex);
    // This reads a's position and indices after a has been sent off. The pair only swaps because
    // SufferTo leaves them unchanged until the flight is under way: b gets (56, 56) and cell (1,
    // 1).
    b.SufferTo(a.x(), a.y(), a.xIndex, a.yIndex);
    ASSERT_TRUE(a.moving2);
    // Held on the timer's node, to see that the node itself is destroyed at the end and not only
    // the tile's link to it.
    const engine::Ref<engine::Node> timer(&a.moving2->node());
    Run(0.3f);
    EXPECT_NE(a.x(), 56);
    EXPECT_TRUE(page.calls.empty());

    // By 0.9 s in total both flights must be over.
    Run(0.6f);
    for (const Tile* tile : {&a, &b}) {
        EXPECT_FALSE(tile->moving2);
        // Tile a set off turned by 30 degrees, so the landing has to put the rotation back to 0.
        EXPECT_EQ(tile->rotation(), 0);
        EXPECT_EQ(tile->node().localScale(), (engine::Vec3{1, 1, 1}));
    }
    EXPECT_FALSE(timer);
    // The comparison is exact, so the landing must set the target itself; a sum of small steps
    // could miss it by a rounding error.
    EXPECT_EQ(a.x(), 4 * 56.0f);
    EXPECT_EQ(a.y(), 7 * 56.0f);
    EXPECT_EQ(a.node().localPosition().x, 4 * 0.56f);
    EXPECT_EQ(a.xIndex, 4);
    EXPECT_EQ(a.yIndex, 7);
    // The name follows the new cell, since lookups by name would otherwise find the tile under the
    // cell it left.
    EXPECT_EQ(a.node().name(), "gamessY4X7");
    EXPECT_EQ(b.x(), 56);
    EXPECT_EQ(b.y(), 56);
    EXPECT_EQ(b.node().name(), "gamessY1X1");

    ASSERT_EQ(page.Names(), (std::vector<std::string>{"SufferComplete", "SufferComplete"}));
    std::vector<std::string> names;
    // Either tile may arrive first, so each call is checked against the tile it carries, and the
    // names are only required to differ.
    for (const RecordingPage::Call& call : page.calls) {
        const auto arrival = call.param.AsObject<engine::ParamMap>();
        ASSERT_NE(arrival, nullptr);
        const auto* tile = dynamic_cast<Tile*>(arrival->Get("tile").AsBehaviour());
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(arrival->Get("Name").AsString(), tile->node().name());
        names.push_back(tile->node().name());
    }
    EXPECT_EQ(names.size(), 2u);
    EXPECT_NE(names[0], names[1]);
}

// In the cases a time of 1 s gives 0.4 s over one unit and 0.5 s over two, and 5 s over 400 units
// stops at 0.8 s; 0.6 s and 0.3 s are kept as given.
struct FlightCase {
    const char* name;
    float distance;
    float time;
    // The flight lasts this long, plus a random extra of up to a third.
    float base;

    friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

class TileFlightTest : public TileTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(TileFlightTest, LastsItsTimePlusUpToAThird) {
    const FlightCase c = GetParam();
    // Several flights are flown because each may draw a different random extra.
    for (int flight = 0; flight < 5; ++flight) {
        Tile& tile = MakeTile(0, 1, 1);
        tile.MoveCandy(tile.x(), tile.y(), tile.x() + c.distance, tile.y(), c.time, 2, 1);
        const float lasted = FlightTime(tile);
        EXPECT_GE(lasted, c.base);
        // Two frames are allowed for counting in whole frames: a base of 0.4 s may last 0.533 s
        // plus 0.033 s.
        EXPECT_LE(lasted, c.base * 4 / 3 + 2 * kTileFrame);
        EXPECT_EQ(tile.x(), 56 + c.distance);
        tile.Dispose();
    }
}

// Times of 0.8 s and more grow with the distance, within 0.4 and 0.8 s; shorter ones stand.
INSTANTIATE_TEST_SUITE_P(Times, TileFlightTest,
                         ::testing::Values(FlightCase{"LongTimeOneUnit", 1, 1, 0.4f},
                                           FlightCase{"LongTimeTwoUnits", 2, 1, 0.5f},
                                           FlightCase{"LongTimeFourHundredUnits", 400, 5, 0.8f},
                                           FlightCase{"ShortTimeFourHundredUnits", 400, 0.6f, 0.6f},
                                           FlightCase{"ShortTimeOneUnit", 1, 0.3f, 0.3f}),
                         CaseName());

}  // namespace
}  // namespace boardgametest
