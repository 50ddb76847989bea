#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RgbaImage.h"
#include "engine/platform/PngCodec.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/sdl/AtlasTextures.h"
#include "engine/sdl/SdlBackend.h"
#include "tests/support/HeadlessWorld.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An atlas of one colour, 8 x 8 pixels, its one region "all" the whole image.
void WriteAtlas(const std::filesystem::path& folder, const std::string& name, std::uint8_t r, std::uint8_t g,
                std::uint8_t b) {
    engine::RgbaImage image{8, 8, {}};
    for (int i = 0; i < 64; ++i) {
        image.pixels.insert(image.pixels.end(), {r, g, b, 255});
    }
    WriteFile(folder / "atlases" / (name + ".png"), *engine::PngCodec::Encode(image));
    WriteFile(folder / "atlases" / (name + ".json"),
              R"({"image": ")" + name + R"(.png", "regions": {"all": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
}

// An atlas too large to be one texture, yellow but for two 8 x 8 regions: "near" (red) at its top left
// and "far" (blue) at its bottom right.
void WriteLargeAtlas(const std::filesystem::path& folder) {
    constexpr int kSide = 1030;
    static_assert(std::uint64_t{kSide} * kSide > engine::AtlasTextures::kMostWholeAtlasPixels);
    engine::RgbaImage image{kSide, kSide, {}};
    image.pixels.reserve(std::size_t{kSide} * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool near = x < 8 && y < 8;
            const bool far = x >= 1000 && x < 1008 && y >= 1000 && y < 1008;
            image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(near || !far ? 255 : 0),
                                                     static_cast<std::uint8_t>(near || far ? 0 : 255),
                                                     static_cast<std::uint8_t>(far ? 255 : 0), 255});
        }
    }
    WriteFile(folder / "atlases" / "large.png", *engine::PngCodec::Encode(image));
    WriteFile(folder / "atlases" / "large.json",
              R"({"image": "large.png", "regions": {"near": {"x": 0, "y": 0, "w": 8, "h": 8},)"
              R"( "far": {"x": 1000, "y": 1000, "w": 8, "h": 8}}})");
}

// Several atlases that a frame draws from at once, one of them a damaged file, on SDL's window-less
// driver with the software renderer: each is loaded once, the pictures show their own atlas's pixels in
// every frame after their decoded copies are gone, and the damaged one is reported once.
class AtlasTexturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::filesystem::path folder = assets.path();
        std::filesystem::create_directories(folder / "atlases");
        WriteAtlas(folder, "red", 255, 0, 0);
        WriteAtlas(folder, "blue", 0, 0, 255);
        WriteAtlas(folder, "green", 0, 255, 0);
        WriteFile(folder / "atlases" / "broken.png", "\x89PNG\r\n\x1a\n not a picture");
        WriteFile(folder / "atlases" / "broken.json",
                  R"({"image": "broken.png", "regions": {"all": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
        WriteLargeAtlas(folder);
        WriteFile(folder / "manifest.json", R"({"atlases": ["red", "blue", "green", "broken", "large"]})");
        ASSERT_TRUE(catalog.Load(folder.string()));
        backend = engine::SdlBackend::Create({.width = 480, .height = 800, .software = true, .hidden = true},
                                             catalog);
        ASSERT_NE(backend, nullptr);
        world.AddCamera().setAspect(0.6f);
    }

    // A 2 x 2 unit picture centred on (x, y); the camera shows 100 pixels a unit about the screen's centre.
    void Picture(const std::string& atlas, float x, float y, const std::string& region = "all") {
        engine::Node& node = world.scene.CreateNode(atlas);
        node.setLocalPosition({x, y, 0});
        node.AddComponent<engine::SpriteRenderer>(atlas, region, engine::Vec2{2, 2});
    }

    void Frame(bool capture) {
        if (capture) {
            backend->RequestCapture();
        }
        backend->BeginFrame(world.scene);
        world.scene.RunFrame();
        backend->EndFrame(world.scene);
    }

    std::array<int, 3> PixelAt(int x, int y) const {
        const auto& pixels = backend->capturedPixels();
        const std::size_t at = (static_cast<std::size_t>(y) * 480 + static_cast<std::size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }

    engine::TempFolder assets;
    engine::AtlasCatalog catalog;
    HeadlessWorld world;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(AtlasTexturesTest, AtlasesDrawnTogetherShowTheirOwnPixelsInEveryFrame) {
    Picture("red", -1.2f, 0);
    Picture("blue", 1.2f, 0);
    Picture("broken", 0, 2.5f);
    Frame(true);
    EXPECT_EQ(PixelAt(120, 400), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAt(360, 400), (std::array<int, 3>{0, 0, 255}));
    EXPECT_NE(PixelAt(240, 150), (std::array<int, 3>{0, 0, 0}));  // a plain quad stands in

    // A later frame draws the same textures, and an atlas first drawn alone loads where it is drawn.
    Picture("green", 0, -2.5f);
    Frame(false);
    Frame(true);
    EXPECT_EQ(PixelAt(120, 400), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(PixelAt(360, 400), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(PixelAt(240, 650), (std::array<int, 3>{0, 255, 0}));

    const std::string brokenPath = (assets.path() / "atlases" / "broken.png").string();
    EXPECT_EQ(world.log.Count("atlas image " + brokenPath + " cannot be read"), 1);
    int refusals = 0;
    for (const std::string& line : world.log.Texts()) {
        refusals += line.starts_with("PNG refused: ") ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1);
}

// A large atlas's regions each get a texture of their own as they are first drawn, one in a later frame
// than the other, and each shows its own place on the atlas, not the yellow around it.
TEST_F(AtlasTexturesTest, ALargeAtlasShowsEachRegionDrawnFromItsOwnPlace) {
    Picture("large", -1.2f, 0, "far");
    Frame(true);
    EXPECT_EQ(PixelAt(120, 400), (std::array<int, 3>{0, 0, 255}));

    Picture("large", 1.2f, 0, "near");
    Frame(true);
    EXPECT_EQ(PixelAt(120, 400), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(PixelAt(360, 400), (std::array<int, 3>{255, 0, 0}));
    for (const std::string& line : world.log.Texts()) {
        EXPECT_EQ(line.find("large"), std::string::npos) << line;
    }
}

}  // namespace
