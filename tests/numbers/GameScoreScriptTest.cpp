/*
 * Drives score displays in a headless view and reads back which digit each place shows and where
 * it stands. A style sets the digit set, the number of places, the alignment and whether leading
 * zeros show; setNumber then splits a score over the places, units first, and spaces the visible
 * ones around the display. Later tests change a display that already shows a number, address
 * single places directly, or go through TweenToNumber, which brings an effect into play. Hidden
 * places read as -1 throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/GameViewWorld.h"

namespace boardgametest {
namespace {

using content::NumberTemplates;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

class GameScoreScriptTest : public ::testing::Test {
  protected:
    GameViewWorld w;
};

// One style and score with what must be seen. The digits list has an entry for each place, the
// offsets list only for places that show.
struct LayoutCase {
    std::string align;
    int wei;
    bool showAll;
    int score;
    // Units first; -1 where the place shows nothing.
    std::vector<int> digits;
    // Distances along x from the display, half a unit apart, units rightmost. Three centred digits
    // stand at 0.5, 0 and -0.5; left alignment puts two digits at 0.75 and 0.25, so the number
    // begins at the display's position, and right alignment makes it end there.
    std::vector<float> offsets;
};

// The alignment, the places with whether all of them show, and the score: center4ShowAll_205.
std::string LayoutName(const LayoutCase& c) {
    // gtest accepts only letters, digits and underscores in a case name and needs the names to
    // differ, so a negative score could not be named this way.
    return c.align + std::to_string(c.wei) + (c.showAll ? "ShowAll" : "") + "_" + std::to_string(c.score);
}

// Lets gtest report a failing case by its suite name instead of by the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << LayoutName(c);
}

class LayoutTest : public GameScoreScriptTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, ShowsTheDigitsAtTheirPlaces) {
    const LayoutCase& c = GetParam();
    NumberTemplates::Style style("BlankNum", c.wei);
    // The style has to be complete before Make, which builds the display from it.
    style.showAll = c.showAll;
    style.align = c.align;
    GameScoreScript& display = w.Make(style);
    display.setNumber(c.score);
    // The whole score is kept even where the places cannot show it: 123456 in four places shows
    // 3456.
    EXPECT_EQ(display.currentScore, c.score);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAreArray(c.digits));
    // Pointwise also compares the lengths, so a hidden place that still reported an offset would
    // fail here.
    EXPECT_THAT(GameViewWorld::Offsets(display), Pointwise(FloatNear(1e-5f), c.offsets));
}

INSTANTIATE_TEST_SUITE_P(
    Places, LayoutTest,
    ::testing::Values(LayoutCase{"center", 4, false, 205, {5, 0, 2, -1}, {0.5f, 0, -0.5f}},
                      LayoutCase{"center", 4, true, 205, {5, 0, 2, 0}, {0.75f, 0.25f, -0.25f, -0.75f}},
                      LayoutCase{"center", 4, false, 0, {0, -1, -1, -1}, {0}},
                      LayoutCase{"center", 4, true, 0, {0, 0, 0, 0}, {0.75f, 0.25f, -0.25f, -0.75f}},
                      LayoutCase{"left", 3, false, 47, {7, 4, -1}, {0.75f, 0.25f}},
                      LayoutCase{"right", 3, false, 47, {7, 4, -1}, {-0.25f, -0.75f}},
                      LayoutCase{"right", 3, true, 47, {7, 4, 0}, {-0.25f, -0.75f, -1.25f}},
                      // Only the lowest places of a longer number.
                      LayoutCase{"center", 4, false, 123456, {6, 5, 4, 3}, {0.75f, 0.25f, -0.25f, -0.75f}},
                      LayoutCase{
                          "center",
                          10,
                          false,
                          2147483647,
                          {7, 4, 6, 3, 8, 4, 7, 4, 1, 2},
                          {2.25f, 1.75f, 1.25f, 0.75f, 0.25f, -0.25f, -0.75f, -1.25f, -1.75f, -2.25f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return LayoutName(info.param); });

TEST_F(GameScoreScriptTest, ASmallerNumberLeavesNoStaleDigits) {
    GameScoreScript& display = w.Make({"ScoreNum", 4});
    display.setNumber(1234);
    // Going from four digits to two must hide the upper places and centre the remaining two again.
    display.setNumber(56);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(6, 5, -1, -1));
    EXPECT_THAT(GameViewWorld::Offsets(display), Pointwise(FloatNear(1e-5f), {0.25f, -0.25f}));
    display.setNumber(0);
    // Zero still shows its units digit; only the places above it are hidden.
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(0, -1, -1, -1));
}

TEST_F(GameScoreScriptTest, DigitsFollowTheDisplayWhenItMoves) {
    GameScoreScript& display = w.Make({"GemNum", 3});
    display.setNumber(38);
    // Moved between two numbers, so the second call has to place the digits around the new
    // position. The offsets are relative to the display and stay the same.
    display.node().setPosition({-1, 0.5f, 0});
    display.setNumber(39);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(9, 3, -1));
    EXPECT_THAT(GameViewWorld::Offsets(display), Pointwise(FloatNear(1e-5f), {0.25f, -0.25f}));
    EXPECT_FLOAT_EQ(display.NumList[0]->node().position().y, 0.5f);
}

TEST_F(GameScoreScriptTest, PicturesTakeTheDisplaysScaleAndSorting) {
    // Collects the pictures of all places, hidden ones included. Each place holds one picture per
    // digit, so two places give 20.
    const auto pictures = [](const GameScoreScript& display) {
        std::vector<const engine::Node*> all;
        for (const engine::Ref<Num>& place : display.NumList) {
            for (const engine::Ref<engine::Node>& picture : place->NumberArray) {
                all.push_back(picture.get());
            }
        }
        return all;
    };
    NumberTemplates::Style style("BlankNum", 2, 0.5f, 0.5f);
    style.SortName = "win";
    style.SortId = 4;
    GameScoreScript& sorted = w.Make(style);
    ASSERT_EQ(pictures(sorted).size(), 20u);
    for (const engine::Node* picture : pictures(sorted)) {
        const auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sprite->sortingLayerName(), "win");
        EXPECT_EQ(sprite->sortingOrder(), 4);
        EXPECT_EQ(picture->localScale().x, 0.5f);
        EXPECT_EQ(picture->localScale().y, 0.5f);
    }
    // Pictures are ordered by digit, so index 7 holds the 7.
    EXPECT_EQ(sorted.NumList[1]->NumberArray[7]->GetComponent<engine::SpriteRenderer>()->region(),
              "BlankNum7");
    // A style that names no sorting layer falls back to the digit layer.
    GameScoreScript& own = w.Make({"GemNum", 1});
    for (const engine::Node* picture : pictures(own)) {
        EXPECT_EQ(picture->GetComponent<engine::SpriteRenderer>()->sortingLayerName(),
                  NumberTemplates::kDigitLayer);
    }
}

TEST_F(GameScoreScriptTest, APlaceHidesOnMinusOneAndRefusesOtherDigits) {
    NumberTemplates::Style style("ScoreNum", 2);
    style.showAll = true;
    GameScoreScript& display = w.Make(style);
    display.setNumber(42);
    // Places are stored units first, so index 1 is the tens.
    Num& tens = *display.NumList[1];
    tens.setNum(-1);
    EXPECT_FALSE(tens.visible);
    EXPECT_EQ(GameViewWorld::Screen(display)[1].digit, -1);
    tens.setNum(10);
    EXPECT_TRUE(w.world.log.Contains("Num: no digit 10"));
    // The refused digit leaves the place as it was, which here means hidden.
    EXPECT_EQ(GameViewWorld::Screen(display)[1].digit, -1);
    // A place that shows every digit comes back as a 0.
    tens.Reset();
    EXPECT_TRUE(tens.visible);
    EXPECT_EQ(GameViewWorld::Screen(display)[1].digit, 0);
}

TEST_F(GameScoreScriptTest, AnUnknownDigitSetShowsNothing) {
    GameScoreScript& display = w.Make({"RomanNum", 2});
    display.setNumber(12);
    // Each of the two places looks for its own set, hence two lines.
    EXPECT_EQ(w.world.log.Count("Num: no digit set named \"RomanNum\""), 2);
    EXPECT_TRUE(display.NumList[0]->NumberArray.empty());
    // The score is kept although no picture can show it.
    EXPECT_EQ(display.currentScore, 12);
}

TEST_F(GameScoreScriptTest, ReInitWithoutEffectShowsTheNumber) {
    GameScoreScript& display = w.Make({"ScoreNum", 3});
    display.setNumber(120);
    // With no effect made yet, ReInit shows the number it is given at once and drops the old 120.
    display.ReInit(7);
    EXPECT_THAT(GameViewWorld::Digits(display), ElementsAre(7, -1, -1));
}

TEST_F(GameScoreScriptTest, ThePagesDisplaysUseTheirSetsAndEffects) {
    GameScoreScript& score = w.Place(NumberTemplates::Score_num());
    EXPECT_EQ(score.NumList.size(), 7u);
    score.TweenToNumber(20, engine::ParamMap::Make({{"addNum", 5}}));
    // The effect can be read straight after the change, before a frame has run, so TweenToNumber
    // makes it inside the call.
    EXPECT_EQ(score.NumTween->Name, "ChangeTweenNum");
    EXPECT_EQ(score.NumList[0]->NumberArray[0]->GetComponent<engine::SpriteRenderer>()->region(),
              "ScoreNum0");
    GameScoreScript& gems = w.Place(NumberTemplates::Gem_num());
    // The parameters may be null; this effect shows the new number immediately.
    gems.TweenToNumber(7, nullptr);
    EXPECT_EQ(gems.NumTween->Name, "SaleTweenNum");
    EXPECT_EQ(gems.currentScore, 7);
    EXPECT_THAT(GameViewWorld::Digits(gems), ElementsAre(7, -1, -1, -1));
    EXPECT_EQ(gems.NumList[0]->NumberArray[7]->GetComponent<engine::SpriteRenderer>()->region(), "GemNum7");
}

}  // namespace
}  // namespace boardgametest
