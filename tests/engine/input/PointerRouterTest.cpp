/*
 * Checks which node a press lands on when colliders overlap, and that it stays with that node
 * until release. Each touchable node carries a behaviour that appends its pointer callbacks to one
 * journal, so a test drives the headless pointer and compares the whole sequence of calls. The
 * modal and transform tests put most of their questions to Physics2D::OverlapPoint directly,
 * without a press. Press and Release take effect in the frames that follow, so those tests must
 * run frames before reading the journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/BoxCollider.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Node;

// Holds the journal by reference, so the vector must outlive every node that carries this
// behaviour.
class Touchable final : public engine::Behaviour {
  public:
    explicit Touchable(std::vector<std::string>& journal) : journal_(journal) {}

  protected:
    void OnPointerDown() override { journal_.push_back(node().name() + ".down"); }
    void OnPointerDrag() override { journal_.push_back(node().name() + ".drag"); }
    void OnPointerUp() override { journal_.push_back(node().name() + ".up"); }

  private:
    std::vector<std::string>& journal_;
};

class PointerRouterTest : public ::testing::Test {
  protected:
    PointerRouterTest() { world.AddCamera(); }
    // Builds a 1 by 1 target whose sprite supplies the sorting order, while the collider is what a
    // press hits. The node's name becomes the prefix of its journal entries.
    Node& Touch(const std::string& name, engine::Vec3 at, int order = 0) {
        Node& node = world.scene.CreateNode(name);
        node.setLocalPosition(at);
        node.AddComponent<engine::SpriteRenderer>("atlas", name, engine::Vec2{1, 1}).setSortingOrder(order);
        node.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        node.AddComponent<Touchable>(journal);
        return node;
    }
    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the nodes in the world refer to this vector.
    std::vector<std::string> journal;
    HeadlessWorld world;
};

TEST_F(PointerRouterTest, PressGoesToTheTopmostEnabledCollider) {
    // All three boxes cover the origin: with half a unit on each side, "low" spans x from -0.3 to
    // 0.7 and "later" from -0.7 to 0.3. Only the order can decide between them.
    Touch("high", {0, 0, 0}, 5);
    Touch("low", {0.2f, 0, 0}, 1);
    Touch("later", {-0.2f, 0, 0}, 1);
    world.TapWorld(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"high.down", "high.up"}));

    journal.clear();
    // With "high" out of the way the two nodes of order 1 are tied, and the one created later
    // wins.
    world.scene.Find("high")->GetComponent<engine::BoxCollider>()->setEnabled(false);
    world.TapWorld(0, 0);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"later.down", "later.up"}));  // same order: tree order decides

    journal.clear();
    world.scene.Find("later")->SetActive(false);
    world.TapWorld(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"low.down", "low.up"}));
}

TEST_F(PointerRouterTest, HeldEveryFrameAfterThePressAndReleasedToThePressedNode) {
    Touch("a", {-1, 0, 0});
    Touch("b", {1, 0, 0});
    const engine::Vec3 onA = world.scene.mainCamera()->WorldToScreenPoint({-1, 0, 0});
    const engine::Vec3 onB = world.scene.mainCamera()->WorldToScreenPoint({1, 0, 0});
    world.Press(onA.x, onA.y);
    // The first of the three frames delivers the down and the other two a drag each.
    world.Frames(3);
    world.Move(onB.x, onB.y);
    // The pointer is over "b" by now, yet the up belongs to "a", which took the press. The frame
    // that delivers the up adds no drag of its own.
    world.Release(onB.x, onB.y);
    world.Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.down", "a.drag", "a.drag", "a.up"}));
    EXPECT_FALSE(world.scene.pointer().isDown());
}

TEST_F(PointerRouterTest, PressOnNothingAndDestroyedTargetsAreHarmless) {
    Node& a = Touch("a", {0, 0, 0});
    // The box reaches only 0.5 from the origin, so a tap at (2, 3) meets nothing.
    world.TapWorld(2, 3);
    EXPECT_TRUE(journal.empty());
    const engine::Vec3 onA = world.scene.mainCamera()->WorldToScreenPoint({0, 0, 0});
    world.Press(onA.x, onA.y);
    world.Frames(1);
    // Destroyed while still held: neither a drag nor an up may reach it afterwards, so the journal
    // ends at the down.
    a.Destroy();
    world.Frames(2);
    world.Release(onA.x, onA.y);
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.down"}));
}

// An open window: a modal collider on a node without a renderer, ranked in the window layer. It
// holds back what lies below however small its node is, and lets its own buttons and anything in a
// higher layer through.
TEST_F(PointerRouterTest, AModalColliderStopsTheRayForEverythingBelowItButItsOwnSubtree) {
    // Layers are listed from lowest to highest. A layer outranks any sorting order within a lower
    // one, which is why page's order of 9 in "UI" does not lift it above "win".
    world.scene.sortingLayers().Set({"Default", "UI", "win", "top"});
    Node& page = Touch("page", {0, 0, 0}, 9);
    page.GetComponent<engine::SpriteRenderer>()->setSortingLayerName("UI");
    Node& window = world.scene.CreateNode("window");
    window.setLocalScale({0, 0, 0});  // mid-animation: it covers nothing, and still blocks
    auto& blocker = window.AddComponent<engine::BoxCollider>(engine::Vec2{0.1f, 0.1f});
    blocker.setModal(true);
    blocker.setSortingLayerName("win");
    window.AddComponent<Touchable>(journal);
    const auto hit = [&](engine::Vec2 at) {
        const engine::BoxCollider* found = engine::Physics2D::OverlapPoint(world.scene, at);
        return found != nullptr ? found->node().name() : std::string("nothing");
    };
    EXPECT_EQ(hit({0, 0}), "window");
    // Far outside the 0.1 by 0.1 box even at full scale: a modal collider answers for every point,
    // not just those it covers.
    EXPECT_EQ(hit({3, 3}), "window");

    window.setLocalScale({1, 1, 1});
    Node& button = Touch("button", {0, 0, 0});
    // Being in the window's subtree is what lets the button through the modal collider.
    button.SetParent(&window);
    button.GetComponent<engine::SpriteRenderer>()->setSortingLayerName("win");
    EXPECT_EQ(hit({0, 0}), "button");
    button.GetComponent<engine::BoxCollider>()->setEnabled(false);  // a button waiting after a press
    EXPECT_EQ(hit({0, 0}), "window");

    // A second window opened later in the same layer holds back the first one's buttons.
    button.GetComponent<engine::BoxCollider>()->setEnabled(true);
    Node& second = world.scene.CreateNode("second");
    auto& secondBlocker = second.AddComponent<engine::BoxCollider>();
    secondBlocker.setModal(true);
    secondBlocker.setSortingLayerName("win");
    // The button is no descendant of "second", so sharing the layer does not help it.
    EXPECT_EQ(hit({0, 0}), "second");

    Node& above = Touch("above", {0, 0, 0});
    above.GetComponent<engine::SpriteRenderer>()->setSortingLayerName("top");
    EXPECT_EQ(hit({0, 0}), "above");

    above.Destroy();
    second.Destroy();
    window.Destroy();
    world.Frames(1);
    // The button went with its parent window; had it stayed, its "win" layer would have put it
    // above the page.
    EXPECT_EQ(hit({0, 0}), "page");
    journal.clear();
    world.TapWorld(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"page.down", "page.up"}));
}

TEST_F(PointerRouterTest, PointQueryFollowsTheNodeTransform) {
    Node& node = Touch("turned", {0, 0, 0});
    node.setLocalScale({4, 1, 1});
    // The 4 unit side now lies along y and reaches 2 from the centre, so 1.9 is inside; along x
    // the box reaches 0.5, so 1.9 is outside. Ignoring the rotation would swap the two answers.
    node.setLocalRotation(90);  // now 1 wide and 4 tall
    EXPECT_NE(engine::Physics2D::OverlapPoint(world.scene, {0, 1.9f}), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(world.scene, {1.9f, 0}), nullptr);
}

}  // namespace
