/*
 * Checks the life of behaviours in a scene: the order of hooks in a frame, what happens when
 * objects are added, disabled or destroyed in the middle of a pass, and when destroyed objects
 * really go. Recorder writes each hook as tag.hook into a journal owned by the test and can run an
 * action from Update or LateUpdate, which is how changes are made during a pass. The tests then
 * run frames and compare or count the entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Behaviour;
using engine::Node;

// Writes every hook it receives to a shared journal and runs an optional action in Update.
class Recorder final : public Behaviour {
  public:
    // The journal is held by reference, so it must outlive the recorder, whose OnDestroy still
    // writes to it.
    Recorder(std::string tag, std::vector<std::string>& journal) : tag_(std::move(tag)), journal_(journal) {}
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onLateUpdate;

  protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // The entry is written before the action, so the journal shows the hook even if the action
        // destroys this behaviour.
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate) {
            onLateUpdate(*this);
        }
    }
    void OnPostRender() override { Note("OnPostRender"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
    std::string tag_;
    std::vector<std::string>& journal_;
};

class SceneTest : public ::testing::Test {
  protected:
    // The tag names the node as well as the journal entries, so the same string works for Find and
    // for CountOf.
    Recorder& Add(const std::string& tag, Node* parent = nullptr) {
        Node& node = world.scene.CreateNode(tag, parent);
        return node.AddComponent<Recorder>(tag, journal);
    }
    int CountOf(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    std::vector<std::string> journal;  // outlives the world, whose closing still writes to it
    HeadlessWorld world;
};

TEST_F(SceneTest, HooksRunInFrameOrder) {
    Recorder& a = Add("a");
    // A wait of 0 is due in the first frame, which places the routine between the Update pass and
    // LateUpdate.
    a.WaitSeconds(0, [&] { journal.push_back("routine"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));  // Awake inside AddComponent
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "routine",
                                                 "a.LateUpdate", "a.OnPostRender"}));
}

TEST_F(SceneTest, BehaviourAddedDuringAPassStartsNextFrame) {
    Recorder& a = Add("a");
    a.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Add("b");
    };
    // The new behaviour appears while a is in its Update, and even the LateUpdate pass of that
    // same frame must leave it out.
    world.Frames(1);
    EXPECT_EQ(CountOf("b.Start"), 0);
    EXPECT_EQ(CountOf("b.Update"), 0);
    EXPECT_EQ(CountOf("b.LateUpdate"), 0);
    world.Frames(1);
    EXPECT_EQ(CountOf("b.Start"), 1);
    EXPECT_EQ(CountOf("b.Update"), 1);
}

TEST_F(SceneTest, DestroyAndDisableDuringAPassSkipTheTarget) {
    Recorder& a = Add("a");
    Recorder& b = Add("b");
    Recorder& c = Add("c");
    world.Frames(1);
    // Entries of the first frame are dropped, so the counts below cover only the frame in which a
    // acts.
    journal.clear();
    // The action of a runs before b and c have their turn in the same pass, so both must be
    // skipped although they were due when the pass began.
    a.onUpdate = [&](Recorder&) {
        b.node().Destroy();
        c.setEnabled(false);
    };
    world.Frames(1);
    EXPECT_EQ(CountOf("b.Update"), 0);
    EXPECT_EQ(CountOf("c.Update"), 0);
    EXPECT_EQ(CountOf("c.OnDisable"), 1);
    EXPECT_EQ(CountOf("b.OnDestroy"), 1);
    EXPECT_EQ(world.scene.Find("b"), nullptr);
}

TEST_F(SceneTest, DestructionIsDeferredAndRefsReadNullAfterIt) {
    Recorder& a = Add("a");
    Node& child = world.scene.CreateNode("child", &a.node());
    Recorder& grandchild = Add("grandchild", &child);
    engine::Ref<Node> parentRef(a.node());
    engine::Ref<Recorder> deepRef(grandchild);
    world.Frames(1);

    // Destroying in LateUpdate leaves OnPostRender still to come in the same frame, which shows
    // that the node is only marked here and removed later.
    a.onLateUpdate = [&](Recorder& self) {
        self.node().Destroy();
        self.node().Destroy();   // twice changes nothing
        EXPECT_TRUE(parentRef);  // still there until the end of the frame
        EXPECT_TRUE(self.node().destroying());
    };
    world.Frames(1);
    EXPECT_FALSE(parentRef);
    // Destroying a node takes its whole subtree, so the reference two levels down reads null as
    // well.
    EXPECT_FALSE(deepRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(CountOf("a.OnDestroy"), 1);
    EXPECT_EQ(CountOf("grandchild.OnDestroy"), 1);
    EXPECT_EQ(CountOf("a.OnPostRender"), 1);  // the frame it was destroyed in still ran to its end
    world.Frames(2);
    EXPECT_EQ(CountOf("a.OnDestroy"), 1);
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheNode) {
    Recorder& a = Add("a");
    Node& node = a.node();
    engine::Ref<Recorder> ref(a);
    // Destroyed before its first frame, so it must never reach Update, while its node stays in the
    // scene.
    a.Destroy();
    EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);  // a component being destroyed is not found
    world.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.scene.Find("a"), &node);
    EXPECT_EQ(CountOf("a.OnDestroy"), 1);
    EXPECT_EQ(CountOf("a.Update"), 0);
}

// Each OnDestroy marks the next node, so first leads to middle and middle to last. One frame must
// clear all three, which means removal goes on for nodes marked while it is under way.
TEST_F(SceneTest, OnDestroyMayDestroyMore) {
    class Chain final : public Behaviour {
      public:
        explicit Chain(engine::Ref<Node> next) : next_(std::move(next)) {}

      protected:
        void OnDestroy() override {
            if (next_) {
                next_->Destroy();
            }
        }

      private:
        engine::Ref<Node> next_;
    };
    Node& last = world.scene.CreateNode("last");
    Node& middle = world.scene.CreateNode("middle");
    middle.AddComponent<Chain>(engine::Ref<Node>(last));
    Node& first = world.scene.CreateNode("first");
    first.AddComponent<Chain>(engine::Ref<Node>(middle));
    first.Destroy();
    world.Frames(1);
    EXPECT_TRUE(world.scene.Roots().empty());
}

TEST_F(SceneTest, InactiveNodesGetNoCallsAndStartWaitsForActivation) {
    Node& parent = world.scene.CreateNode("parent");
    parent.SetActive(false);
    Recorder& a = Add("a", &parent);
    // Awake runs under an inactive parent too, but OnEnable and Start wait: OnEnable comes with
    // the activation itself, Start with the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    world.Frames(2);
    EXPECT_EQ(CountOf("a.Start"), 0);
    EXPECT_FALSE(a.isActiveAndEnabled());
    parent.SetActive(true);
    EXPECT_EQ(CountOf("a.OnEnable"), 1);
    world.Frames(1);
    EXPECT_EQ(CountOf("a.Start"), 1);
    EXPECT_EQ(CountOf("a.Update"), 1);
    parent.SetActive(false);
    // Repeating the call changes no state, so OnDisable must not be sent a second time.
    parent.SetActive(false);
    EXPECT_EQ(CountOf("a.OnDisable"), 1);
}

TEST_F(SceneTest, ClosingTheSceneDestroysEverythingOnce) {
    // Declared outside the block so that it is still there when the closing world writes OnDestroy
    // into it, and can be read afterwards.
    std::vector<std::string> closing;
    {
        HeadlessWorld local;
        Node& node = local.scene.CreateNode("n");
        node.AddComponent<Recorder>("n", closing);
        local.Frames(1);
    }
    EXPECT_EQ(std::count(closing.begin(), closing.end(), "n.OnDestroy"), 1);
}

}  // namespace
