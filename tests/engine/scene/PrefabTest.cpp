/*
 * Checks that a prefab builds a separate, fully linked tree on each call, and that application
 * events reach behaviours. The prefab pairs a name for the root with a function that adds
 * components and children and returns the main behaviour, and Tile records the events it receives
 * for the tests to read.
 */
#include <gtest/gtest.h>

#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Node;

class Tile final : public engine::Behaviour {
  public:
    engine::Ref<Node> glow;
    bool paused = false;
    // A count and not a flag, so a test can tell one call from several.
    int focusChanges = 0;
    bool quit = false;

  protected:
    void OnApplicationPause(bool value) override { paused = value; }
    void OnApplicationFocus(bool) override { ++focusChanges; }
    void OnApplicationQuit() override { quit = true; }
};

const engine::Prefab<Tile> kTileLink("Tile_link", [](Node& root) -> Tile& {
    root.AddComponent<engine::SpriteRenderer>("tiles", "tile0", engine::Vec2{0.5f, 0.5f});
    root.AddComponent<engine::BoxCollider>(engine::Vec2{0.5f, 0.5f});
    // The child is made anew inside the function, so the reference stored in the tile points into
    // its own tree; sharing one node would let instances switch each other's glow.
    Node& glow = root.scene().CreateNode("glow", &root);
    glow.SetActive(false);
    Tile& tile = root.AddComponent<Tile>();
    tile.glow = &glow;
    return tile;
});

TEST(PrefabTest, EachInstanceIsAFreshWiredTree) {
    HeadlessWorld world;
    Node& board = world.scene.CreateNode("board");
    Tile& first = kTileLink.Instantiate(world.scene, &board);
    Tile& second = kTileLink.Instantiate(world.scene, &board);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.node().name(), "Tile_link");
    EXPECT_EQ(first.node().parent(), &board);
    EXPECT_EQ(first.glow->parent(), &first.node());
    EXPECT_NE(first.glow.get(), second.glow.get());
    first.glow->SetActive(true);
    EXPECT_FALSE(second.glow->activeSelf());
    EXPECT_NE(second.node().GetComponent<engine::BoxCollider>(), nullptr);
}

TEST(ApplicationHooksTest, BackendEventsReachEveryLiveBehaviour) {
    HeadlessWorld world;
    Tile& tile = kTileLink.Instantiate(world.scene);
    Tile& stopped = kTileLink.Instantiate(world.scene);
    world.Frames(1);
    stopped.setEnabled(false);
    // The disabled tile must miss this call, so its flag keeps the initial false.
    world.scene.RaiseApplicationPause(true);
    world.scene.RaiseApplicationFocus(false);
    world.scene.RaiseApplicationQuit();
    EXPECT_TRUE(tile.paused);
    EXPECT_EQ(tile.focusChanges, 1);
    EXPECT_TRUE(tile.quit);
    EXPECT_FALSE(stopped.paused);
}

}  // namespace
