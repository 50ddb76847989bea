/*
 * Checks how behaviours answer messages and run delayed routines, driving a headless world frame
 * by frame. A message goes from a node to its behaviours, where Window looks the name up in a
 * table and keeps the parameter as text. Routines are started through a behaviour, wait on time or
 * on a condition, and run their callback inside a frame, so the tests start them, call Frames and
 * then look at what the callbacks recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineScheduler.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Behaviour;
using engine::Node;
using engine::Variant;

class Window final : public Behaviour {
  public:
    bool Receive(std::string_view name, const Variant& param) override {
        // Built once and shared by all windows; it holds member pointers, so Dispatch needs the
        // instance passed in.
        static const engine::MessageTable<Window> kMessages{{"WindowsIn", &Window::WindowsIn}};
        // The base is asked only when the table has not answered, so the result is true if either
        // of them handled the name.
        return kMessages.Dispatch(*this, name, param) || Behaviour::Receive(name, param);
    }
    std::vector<std::string> received;

  private:
    void WindowsIn(const Variant& param) { received.push_back(param.ToString()); }
};

class Silent final : public Behaviour {};

TEST(MessageTest, EveryBehaviourThatAnswersIsCalledAndOthersAreIgnored) {
    HeadlessWorld world;
    Node& node = world.scene.CreateNode("win");
    Window& first = node.AddComponent<Window>();
    node.AddComponent<Silent>();
    Window& second = node.AddComponent<Window>();
    second.setEnabled(false);  // disabled behaviours still answer messages

    EXPECT_TRUE(node.SendMessage("WindowsIn", 7));
    EXPECT_EQ(first.received, std::vector<std::string>{"7"});
    EXPECT_EQ(second.received, std::vector<std::string>{"7"});
    EXPECT_FALSE(node.SendMessage("NobodyAnswersThis", 1));
    EXPECT_TRUE(world.log.Lines().empty());

    first.Destroy();
    node.SendMessage("WindowsIn", "again");
    EXPECT_EQ(first.received.size(), 1u);  // a behaviour being destroyed gets no more messages
}

TEST(RoutineTest, WaitSecondsRunsAfterTheUpdatePassOnceDue) {
    // With frames of 0.1 s, a wait of 0.25 s is not due at 0.1 or 0.2 and runs at 0.3, the first
    // frame time past it.
    HeadlessWorld world(480, 800, 0.1);
    Node& node = world.scene.CreateNode("n");
    Silent& owner = node.AddComponent<Silent>();
    std::vector<float> ranAt;
    owner.WaitSeconds(0.25f, [&] { ranAt.push_back(world.clock.time()); });
    world.Frames(2);
    EXPECT_TRUE(ranAt.empty());
    world.Frames(3);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_NEAR(ranAt[0], 0.3f, 1e-5f);
}

TEST(RoutineTest, WaitUntilRunsOnceTheConditionHolds) {
    HeadlessWorld world;
    Silent& owner = world.scene.CreateNode("n").AddComponent<Silent>();
    bool transferDone = false;
    int runs = 0;
    owner.WaitUntil([&] { return transferDone; }, [&] { ++runs; });
    world.Frames(3);
    EXPECT_EQ(runs, 0);
    transferDone = true;
    // One frame would be enough to run it; the other two show that it does not run again while the
    // condition still holds.
    world.Frames(3);
    EXPECT_EQ(runs, 1);
}

TEST(RoutineTest, RoutinesAreCancelledWithTheirOwnerOrByHand) {
    HeadlessWorld world;
    Node& node = world.scene.CreateNode("n");
    Silent& owner = node.AddComponent<Silent>();
    Silent& other = world.scene.CreateNode("m").AddComponent<Silent>();
    int runs = 0;
    // A wait of 0 would run in the first frame, so runs staying 0 shows that both ways of
    // cancelling took effect.
    owner.WaitSeconds(0, [&] { ++runs; });
    const engine::RoutineId stopped = other.WaitSeconds(0, [&] { ++runs; });
    other.StopRoutine(stopped);
    node.Destroy();
    world.Frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(world.scene.routines().pendingCount(), 0u);
}

TEST(RoutineTest, ARoutineMayStartAndCancelRoutines) {
    HeadlessWorld world;
    Silent& owner = world.scene.CreateNode("n").AddComponent<Silent>();
    std::vector<std::string> order;
    // Declared before the first callback, which captures it by reference and reads the id only
    // when it runs, after the assignment below.
    engine::RoutineId second = 0;
    owner.WaitSeconds(0, [&] {
        order.push_back("first");
        owner.StopRoutine(second);
        owner.WaitSeconds(0, [&] { order.push_back("started by first"); });
    });
    second = owner.WaitSeconds(0, [&] { order.push_back("second"); });
    world.Frames(1);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    world.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "started by first"}));
}

}  // namespace
