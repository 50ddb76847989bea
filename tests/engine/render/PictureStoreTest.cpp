/*
 * Checks that the picture store finds images by name, gives a replaced one a higher version, and
 * refuses those whose bytes do not fill their size.
 */
#include "engine/render/PictureStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The byte count is passed apart from the size so a test can make them disagree; at four bytes a
// pixel, 2 x 2 needs 16.
engine::RgbaImage Image(std::uint32_t width, std::uint32_t height, std::size_t bytes) {
    return {width, height, std::vector<std::uint8_t>(bytes, 7)};
}

TEST(PictureStore, KeepsPicturesByNameAndRaisesTheVersionOfAReplacedOne) {
    engine::PictureStore store;
    EXPECT_EQ(store.Find("icon"), nullptr);
    ASSERT_TRUE(store.Put("icon", Image(2, 2, 16)));
    ASSERT_TRUE(store.Put("other", Image(1, 1, 4)));
    const engine::PictureStore::Picture* first = store.Find("icon");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->image.width, 2U);
    // Copied before the second Put, which may change the picture that first points at.
    const int version = first->version;
    ASSERT_TRUE(store.Put("icon", Image(3, 1, 12)));
    EXPECT_GT(store.Find("icon")->version, version);
    EXPECT_EQ(store.Find("icon")->image.width, 3U);
    EXPECT_NE(store.Find("other")->version, store.Find("icon")->version);
}

TEST(PictureStore, RefusesAnImageWithoutItsPixels) {
    engine::PictureStore store;
    EXPECT_FALSE(store.Put("empty", Image(0, 0, 0)));
    EXPECT_FALSE(store.Put("short", Image(2, 2, 15)));
    EXPECT_EQ(store.Find("empty"), nullptr);
    EXPECT_EQ(store.Find("short"), nullptr);
}

}  // namespace
