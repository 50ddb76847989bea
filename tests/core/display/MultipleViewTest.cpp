// One view of several shown at a time.

#include <gtest/gtest.h>

#include "core/display/MultipleView.h"
#include "tests/support/DisplayWorld.h"

namespace {

// Checks that a view switches its nodes so that just the one at the chosen index, counted from 0,
// is active. init() starts with the first node.
TEST(MultipleViewTest, ShowsOnlyTheChosenNode) {
    coretest::DisplayWorld display;
    auto& view = display.Make<Norvane::Core::Display::MultipleView>("view");
    engine::Node* nodes[3];
    for (int i = 0; i < 3; ++i) {
        nodes[i] = &display.world.scene.CreateNode("v" + std::to_string(i), &view.node());
        view.Objects.emplace_back(nodes[i]);
    }
    view.init();
    EXPECT_TRUE(nodes[0]->activeSelf());
    EXPECT_FALSE(nodes[1]->activeSelf());
    view.SetView(1);
    EXPECT_FALSE(nodes[0]->activeSelf());
    EXPECT_TRUE(nodes[1]->activeSelf());
    EXPECT_FALSE(nodes[2]->activeSelf());
    view.SetView(5);
    // An index past the end hides the last shown node, activates none, and is still stored in
    // Index.
    EXPECT_FALSE(nodes[1]->activeSelf());
    EXPECT_EQ(view.Index, 5);
}

}  // namespace
