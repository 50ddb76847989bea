// Bitmap captions: rows, breaks, wrapping, alignment, scale, widths and the missing-character line.
// The test font's glyphs are all 16 design units wide, like the blank.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/display/DisplayObjectContainer.h"
#include "core/fonts/ImageText.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"
#include "tests/support/TestFont.h"

namespace {

using Norvane::Core::Fonts::ImageText;

// A glyph as laid out: its character and its local position in design units (y down).
struct Placed {
    // The node name of the glyph: letters appear in upper case whatever the caption used, and a
    // missing character appears as a blank.
    std::string name;
    float x;
    float y;
    // Compares the floats exactly, which works because the positions are rounded to tenths
    // beforehand.
    friend bool operator==(const Placed&, const Placed&) = default;
};

// Lets googletest print a failed layout as A(-8, 12.5) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << p.name << "(" << p.x << ", " << p.y << ")";
}

class ImageTextTest : public ::testing::Test {
  protected:
    // The caption gets its parent and its font before a test calls Init().
    ImageTextTest() {
        holder.addChild(&text);
        coretest::WireTestFont(text);
    }

    std::vector<Placed> Layout() const {
        std::vector<Placed> placed;
        for (engine::Node* glyph : text.node().Children()) {
            const engine::Vec3 p = glyph->localPosition();
            // Engine units become design units at 100 to 1, with y turned downwards. Scaling by
            // 1000, rounding and dividing by 10 keeps one decimal: -0.125 becomes 12.5.
            placed.push_back({glyph->name(), std::round(p.x * 1000) / 10, std::round(-p.y * 1000) / 10});
        }
        return placed;
    }

    coretest::DisplayWorld display;
    Norvane::Core::Display::DisplayObjectContainer& holder =
        display.Make<Norvane::Core::Display::DisplayObjectContainer>("holder");
    ImageText& text = display.Make<ImageText>("text");
};

// Six glyphs of 16 make a row of 96 that runs from -48 to 48, so the first centre is at -40. The
// blank at the end counts towards the width. Rows are 25 high, which puts the first centre at
// 12.5.
TEST_F(ImageTextTest, ARowIsCentredOnTheOrigin) {
    text.Init("font2", "Level ", nullptr);
    EXPECT_EQ(Layout(), (std::vector<Placed>{{"L", -40, 12.5f},
                                             {"E", -24, 12.5f},
                                             {"V", -8, 12.5f},
                                             {"E", 8, 12.5f},
                                             {"L", 24, 12.5f},
                                             {" ", 40, 12.5f}}));
    EXPECT_FLOAT_EQ(text.FontWidth(), 96);
    EXPECT_TRUE(display.world.log.Texts().empty());
}

TEST_F(ImageTextTest, RowsFromBreaksAndWrapping) {
    struct Case {
        std::string content;
        float rowWidth;
        std::vector<Placed> layout;
    };
    // A row closes once its width reaches rowWidth: with 30, "ab" is 32 and closes. With 50, "a
    // bc" would be 64, so the row ends after the blank and "bcd" starts the next one. "bcdef"
    // closes at 64 after the E and leaves F alone. Breaks at the start, at the end or in a row
    // make no empty rows.
    const Case cases[] = {
        {"ab@cd", 500, {{"A", -8, 12.5f}, {"B", 8, 12.5f}, {"C", -8, 37.5f}, {"D", 8, 37.5f}}},
        {"@@a@", 500, {{"A", 0, 12.5f}}},
        {"abcde",
         30,
         {{"A", -8, 12.5f}, {"B", 8, 12.5f}, {"C", -8, 37.5f}, {"D", 8, 37.5f}, {"E", 0, 62.5f}}},
        // A row that would close inside a word closes before it; the blank stays where it was written.
        {"a bcd",
         50,
         {{"A", -8, 12.5f}, {" ", 8, 12.5f}, {"B", -16, 37.5f}, {"C", 0, 37.5f}, {"D", 16, 37.5f}}},
        // A blank that reaches the width closes the row where it is.
        {"ab cd",
         48,
         {{"A", -16, 12.5f}, {"B", 0, 12.5f}, {" ", 16, 12.5f}, {"C", -8, 37.5f}, {"D", 8, 37.5f}}},
        // A word longer than a row still breaks, once the blank has sent it to a row of its own.
        {"a bcdef",
         50,
         {{"A", -8, 12.5f},
          {" ", 8, 12.5f},
          {"B", -24, 37.5f},
          {"C", -8, 37.5f},
          {"D", 8, 37.5f},
          {"E", 24, 37.5f},
          {"F", 0, 62.5f}}},
    };
    for (const Case& c : cases) {
        // A new caption for each case, so no glyphs of an earlier layout are counted.
        auto& caption = display.Make<ImageText>("caption");
        holder.addChild(&caption);
        coretest::WireTestFont(caption);
        caption.Init("font1", c.content, engine::ParamMap::Make({{"rowWidth", c.rowWidth}}));
        std::vector<Placed> placed;
        for (engine::Node* glyph : caption.node().Children()) {
            placed.push_back({glyph->name(), std::round(glyph->localPosition().x * 1000) / 10,
                              std::round(-glyph->localPosition().y * 1000) / 10});
        }
        EXPECT_EQ(placed, c.layout) << c.content;
    }
}

TEST_F(ImageTextTest, AlignmentOffsetsAndOwnPosition) {
    text.SetFlashPostion(10, 20);  // added again to every glyph
    text.Init("font1", "ab",
              engine::ParamMap::Make({{"align", ImageText::alignRight}, {"offX", 5.0f}, {"offY", 1.0f}}));
    // The row of 32 ends at the origin, so the centres are -24 and -8; offX 5 and the position 10
    // move them to -9 and 7. Downwards it is 12.5 + 1 + 20 = 33.5.
    EXPECT_EQ(Layout(), (std::vector<Placed>{{"A", -9, 33.5f}, {"B", 7, 33.5f}}));

    auto& left = display.Make<ImageText>("left");
    holder.addChild(&left);
    coretest::WireTestFont(left);
    left.Init("font1", "ab", engine::ParamMap::Make({{"align", ImageText::alignLeft}}));
    // Half a glyph to the right of the origin: 8 design units.
    EXPECT_NEAR(left.node().child(0)->localPosition().x, 0.08f, 1e-6);
}

TEST_F(ImageTextTest, ScaleShrinksWidthsAndGlyphsButNotRows) {
    text.Init("font1", "a@b", engine::ParamMap::Make({{"scale", 0.9f}, {"align", ImageText::alignLeft}}));
    // 16 x 0.9 = 14.4, and half of that puts the first centre at 0.072. The rows stay 25 design
    // units apart.
    EXPECT_NEAR(text.FontWidth(), 14.4f, 1e-5);
    engine::Node& first = *text.node().child(0);
    EXPECT_NEAR(first.localScale().x, 0.9f, 1e-6);
    EXPECT_NEAR(first.localPosition().x, 0.072f, 1e-6);
    EXPECT_NEAR(text.node().child(1)->localPosition().y - first.localPosition().y, -0.25f, 1e-6);
}

TEST_F(ImageTextTest, WidthsFallBackToTheFontWidth) {
    // A width of 0 counts as not given, so "A" takes fontWidth: 30 + 16 = 46.
    text.widthList[0] = 0;  // "A"
    text.Init("font1", "ab", engine::ParamMap::Make({{"fontWidth", 30.0f}}));
    EXPECT_FLOAT_EQ(text.GetFontWidth(0), 30);
    EXPECT_FLOAT_EQ(text.GetFontWidth(1), 16);
    EXPECT_FLOAT_EQ(text.FontWidth(), 46);
    auto& other = display.Make<ImageText>("other");
    coretest::WireTestFont(other);
    other.Init("font9", "a", engine::ParamMap::Make({{"fontWidth", 12.0f}}));
    EXPECT_FLOAT_EQ(other.GetFontWidth(1), 12);
    EXPECT_FLOAT_EQ(other.GetFontWidth(40), 16);  // the blank keeps its own width
}

// The width only grows: the second caption is 16 wide, but the 48 of "abc" remains.
TEST_F(ImageTextTest, WidestRowIsKeptAcrossInits) {
    text.Init("font1", "abc@d", nullptr);
    EXPECT_FLOAT_EQ(text.FontWidth(), 48);
    text.Init("font1", "a", nullptr);
    EXPECT_FLOAT_EQ(text.FontWidth(), 48);
}

TEST_F(ImageTextTest, MissingCharactersAreLoggedAndBlank) {
    text.Init("font1", "a#b#", nullptr);
    // One line per occurrence, not per distinct character. Each one still takes a place in the row
    // as a blank glyph, hence four children.
    EXPECT_EQ(display.world.log.Count("ERROR========== CHAR NO FIND!!!"), 2);
    ASSERT_EQ(text.node().childCount(), 4u);
    EXPECT_EQ(text.node().child(1)->name(), " ");
}

TEST_F(ImageTextTest, SortingGoesToEveryGlyph) {
    text.Init("font1", "ab", engine::ParamMap::Make({{"sortLayer", "Default"}, {"sortId", 9}}));
    for (engine::Node* glyph : text.node().Children()) {
        EXPECT_EQ(glyph->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 9);
    }
}

}  // namespace
