/*
 * Checks that names made from equal text are equal and share an id, that different text gets a
 * different id, and that the empty name has id 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/InternedName.h"

namespace {

using engine::InternedName;

TEST(InternedNameTest, OneTextIsOneNameWithItsOwnId) {
    const InternedName tiles("tiles");
    // Joined at run time, so it cannot match merely by sharing the literal's address.
    const std::string spelled = std::string("ti") + "les";
    EXPECT_EQ(InternedName(spelled), tiles);
    EXPECT_EQ(InternedName(spelled).id(), tiles.id());
    EXPECT_EQ(tiles.str(), "tiles");
    EXPECT_EQ(tiles, "tiles");

    const InternedName other("tile");
    EXPECT_FALSE(other == tiles);
    EXPECT_NE(other.id(), tiles.id());

    EXPECT_TRUE(InternedName().empty());
    EXPECT_EQ(InternedName(), InternedName(""));
    EXPECT_EQ(InternedName().id(), 0u);
    EXPECT_EQ(InternedName().str(), "");
    EXPECT_FALSE(tiles.empty());
    EXPECT_GT(tiles.id(), 0u);
}

}  // namespace
