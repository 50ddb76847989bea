/*
 * Loads an atlas catalog from JSON files written to a temporary folder and checks what it answers
 * afterwards. The fixture creates the subfolders, a test writes the manifest and the files it
 * names, and only then calls Load on the folder. The captured log shows how many entries were
 * turned away, so a bad entry is told apart from one that was silently lost.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/render/AtlasCatalog.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class AtlasCatalogTest : public ::testing::Test {
  protected:
    // A file stream does not create missing directories, so both subfolders must exist before a
    // test writes into them.
    AtlasCatalogTest() {
        fs::create_directories(folder_.path() / "atlases");
        fs::create_directories(folder_.path() / "fonts");
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load reads it. Writing the same name again replaces the old text.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(folder_.path() / relative) << text;
    }
    std::string folder() const { return folder_.path().string(); }

    engine::CaptureLog log;

  private:
    TempFolder folder_;
};

TEST_F(AtlasCatalogTest, ReadsAtlasesFontsAndSoundsOfTheManifest) {
    Write("manifest.json", R"({"version": 1, "pixelsPerUnit": 200, "atlases": ["ui"], "fonts": ["font1"],
        "sounds": [{"id": 2, "name": "pick", "file": "sounds/pick.wav", "length": 0.25}],
        "music": {"name": "music", "file": "sounds/music.wav", "length": 12}})");
    Write("atlases/ui.json", R"({"name": "ui", "image": "ui.png", "width": 64, "height": 64, "regions": {
        "btnPlay": {"x": 2, "y": 2, "w": 30, "h": 10, "columns": 3},
        "broken": {"x": 2, "y": 2, "w": -1, "h": 10}}})");
    Write("fonts/font1.json", R"({"name": "font1", "atlas": "ui", "lineHeight": 20,
        "glyphs": {"A": {"region": "font1_A", "advance": 16.5}, "B": {"region": "font1_B"}}})");
    engine::AtlasCatalog catalog;
    ASSERT_TRUE(catalog.Load(folder()));
    EXPECT_EQ(catalog.pixelsPerUnit(), 200);
    const engine::AtlasRegion* button = catalog.Find("ui", "btnPlay");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->columns, 3);
    // The region gives columns but no rows, and a count left out reads as 1.
    EXPECT_EQ(button->rows, 1);
    EXPECT_EQ(catalog.Find("ui", "broken"), nullptr);
    EXPECT_EQ(catalog.AtlasHolding("btnPlay"), "ui");
    EXPECT_EQ(catalog.ImageOf("ui"), "ui.png");
    const engine::BitmapFontInfo* font = catalog.Font("font1");
    ASSERT_NE(font, nullptr);
    EXPECT_FLOAT_EQ(font->glyphs.at("A").advance, 16.5f);
    EXPECT_EQ(font->glyphs.count("B"), 0u);
    EXPECT_EQ(catalog.SoundName(2), "pick");
    EXPECT_FLOAT_EQ(catalog.SoundLength("pick"), 0.25f);
    // The music entry has no id, yet its file is found by name like that of a sound.
    EXPECT_EQ(catalog.SoundFile("music"), "sounds/music.wav");
    EXPECT_FALSE(catalog.SoundName(3));
    EXPECT_EQ(log.Lines().size(), 2u);  // the broken region and the glyph without an advance
}

TEST_F(AtlasCatalogTest, MalformedFilesAreLeftOutWithALogLine) {
    engine::AtlasCatalog catalog;
    EXPECT_FALSE(catalog.Load(folder()));  // no manifest at all
    Write("manifest.json", R"({"atlases": ["gone", "bad", 7], "fonts": ["font9"]})");
    Write("atlases/bad.json", R"({"name": "bad", "regions": [1, 2]})");
    // A manifest that parses counts as loaded even when none of the atlases and fonts it lists can
    // be used.
    EXPECT_TRUE(catalog.Load(folder()));
    EXPECT_TRUE(catalog.AtlasNames().empty());
    EXPECT_EQ(catalog.Font("font9"), nullptr);
    Write("manifest.json", "{\"atlases\": [");
    EXPECT_FALSE(catalog.Load(folder()));
    // The three loads meet six problems: no manifest, the absent "gone", the array in "bad", the
    // number 7, the absent font9 and the manifest cut short.
    EXPECT_GE(log.Lines().size(), 5u);
}

}  // namespace
