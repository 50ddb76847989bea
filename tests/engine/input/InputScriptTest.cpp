/*
 * Checks the input script from its text form to its effect on a scene. Parse turns lines of a
 * frame number and an action into three things: the actions, the frame lengths and an optional end
 * frame; on a bad line it gives nothing and fills in the error. Text writes a script back so that
 * it parses to the same values. The later tests hand scripts to the headless backend, run frames,
 * and compare which hooks a recording component heard in which frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/input/BoxCollider.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/HookRecorder.h"

namespace {

using engine::InputAction;
using engine::InputScript;
using Kind = InputAction::Kind;
using Heard = std::map<std::int64_t, std::vector<std::string>>;

InputScript ParseOrFail(std::string_view text) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    EXPECT_TRUE(script) << error;
    // Lets the test run on with an empty script after the failure above has been noted.
    return script.value_or(InputScript());
}

TEST(InputScriptTest, ReadsEveryActionBetweenCommentsAndBlankLines) {
    // Between them these lines hold comments after an action, CRLF ends, tabs, blank lines, a
    // negative and an exponent number, and a last line without a newline. Two actions may share a
    // frame and keep their order.
    const InputScript script = ParseOrFail(
        "# a tap, a drag and the window's changes\n"
        "30 down 240 400      # the centre of the design space\n"
        "33 up 240.5 -12\r\n"
        "\t40\tmove 1e2 410\r\n"
        "\n"
        "   \n"
        "45 key escape\n"
        "45 key x\n"
        "50 focus-lost\n"
        "50 focus-gained\n"
        "60 minimise\n"
        "70 restore\n"
        "90 quit");
    using Row = std::tuple<std::int64_t, Kind, float, float, std::string_view>;
    const std::vector<Row> expected = {
        {30, Kind::Down, 240, 400, ""},    {33, Kind::Up, 240.5f, -12, ""}, {40, Kind::Move, 100, 410, ""},
        {45, Kind::Key, 0, 0, "escape"},   {45, Kind::Key, 0, 0, "x"},      {50, Kind::FocusLost, 0, 0, ""},
        {50, Kind::FocusGained, 0, 0, ""}, {60, Kind::Minimise, 0, 0, ""},  {70, Kind::Restore, 0, 0, ""},
        {90, Kind::Quit, 0, 0, ""},
    };
    std::vector<Row> actual;
    for (const InputAction& action : script.actions()) {
        // The key's name is compared for key actions alone; other kinds put an empty text in its
        // place.
        actual.emplace_back(action.frame, action.kind, action.x, action.y,
                            action.kind == Kind::Key ? engine::KeyName(action.key) : "");
    }
    EXPECT_EQ(actual, expected);
    EXPECT_TRUE(ParseOrFail("# nothing to do\n\n").actions().empty());
}

TEST(InputScriptTest, RefusesAMalformedLineByItsNumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10 down 1 2\nx down 1 2", "line 2: expected a frame number (0 or more), not \"x\""},
        {"-1 quit", "line 1: expected a frame number (0 or more), not \"-1\""},
        {"99999999999999999999 quit",
         "line 1: expected a frame number (0 or more), not \"99999999999999999999\""},
        {"5   # the action is missing", "line 1: frame 5 has no action"},
        {"1 quit\n\n# a comment\n5 jump", "line 4: unknown action \"jump\""},
        {"5 DOWN 1 2", "line 1: unknown action \"DOWN\""},
        {"5 down 1 2\r\n6 bogus\r\n", "line 2: unknown action \"bogus\""},
        {"5 down 10", "line 1: \"down\" needs a point: x and y in design units"},
        {"5 move", "line 1: \"move\" needs a point: x and y in design units"},
        {"5 quit now", "line 1: unexpected \"now\" after \"quit\""},
        {"5 move 1 2 3", "line 1: unexpected \"3\" after \"move\""},
        {"5 up 1 nan", "line 1: unusable coordinate \"nan\""},
        {"5 up 12px 3", "line 1: unusable coordinate \"12px\""},
        {"5 up 1 inf", "line 1: unusable coordinate \"inf\""},
        {"5 key", "line 1: \"key\" needs a key name"},
        {"5 key space", "line 1: unknown key \"space\""},
        {"5 key Escape", "line 1: unknown key \"Escape\""},
        {"5 key x y", "line 1: unexpected \"y\" after \"key\""},
        {"9 quit\n3 quit", "line 2: frame 3 comes after frame 9 (frames never go down)"},
        {"5 \x01" + std::string(40, 'z'), "line 1: unknown action \"?" + std::string(31, 'z') + "...\""},
        {"5 step", "line 1: \"step\" needs the frame's length in seconds"},
        {"5 step 0", "line 1: unusable step \"0\" (seconds, more than 0 and at most 1)"},
        {"5 step -0.01", "line 1: unusable step \"-0.01\" (seconds, more than 0 and at most 1)"},
        {"5 step 1.5", "line 1: unusable step \"1.5\" (seconds, more than 0 and at most 1)"},
        {"5 step nan", "line 1: unusable step \"nan\" (seconds, more than 0 and at most 1)"},
        {"5 step 1/60", "line 1: unusable step \"1/60\" (seconds, more than 0 and at most 1)"},
        {"5 step 0.1 0.2", "line 1: unexpected \"0.2\" after \"step\""},
        {"5 end now", "line 1: unexpected \"now\" after \"end\""},
        {"5 step 0.02\n3 down 1 2", "line 2: frame 3 comes after frame 5 (frames never go down)"},
        {"5 quit\n9 end\n# done\n9 quit", "line 4: nothing may follow the \"end\" of frame 9"},
        {"5 end\n5 step 0.1", "line 2: nothing may follow the \"end\" of frame 5"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        EXPECT_EQ(error, message) << text;
    }
}

TEST(InputScriptTest, ReadsFrameLengthsAndTheEndOfARecordedRun) {
    const InputScript script = ParseOrFail(
        "0 step 0.016666666666666666\n"
        "3 down 10 20\n"
        "3 step 0.1   # a stall\n"
        "4 step 0.001\n"
        "4 up 10 20\n"
        "7 end\n");
    // Steps are kept apart from actions: the six lines give three steps, two actions and the end
    // frame.
    ASSERT_EQ(script.steps().size(), 3U);
    EXPECT_EQ(script.steps()[0].frame, 0);
    // Exact equality: the decimal in the text has enough digits to give back the very double 1.0 /
    // 60.0.
    EXPECT_EQ(script.steps()[0].seconds, 1.0 / 60.0);
    EXPECT_EQ(script.steps()[1].frame, 3);
    EXPECT_EQ(script.steps()[1].seconds, 0.1);
    EXPECT_EQ(script.steps()[2].seconds, 0.001);
    EXPECT_EQ(script.actions().size(), 2U);
    EXPECT_EQ(script.endFrame(), 7);
    // Without an end line there is no end frame, which differs from an end at frame 0.
    EXPECT_FALSE(ParseOrFail("3 down 10 20\n").endFrame());
}

// Numbers a run produces, odd fractions included, come back from the text exactly.
TEST(InputScriptTest, ItsTextReadsBackToTheSameScript) {
    InputScript script;
    script.AddStep({0, 1.0 / 60.0});
    // Neither coordinate is a short decimal, so the text must carry enough digits for the same
    // float to come back.
    script.Add({0, Kind::Down, 240.123456f, 1.0f / 3.0f});
    script.Add({2, Kind::Key, 0, 0, engine::Key::Enter});
    script.AddStep({2, 0.0173412345678901});
    script.Add({2, Kind::FocusLost});
    script.Add({5, Kind::Move, -3.5e-7f, 799.99994f});
    script.AddStep({6, 0.1});
    script.Add({9, Kind::Quit});
    // Comes after the last action, at frame 9, since the parser refuses whatever follows an end
    // line.
    script.End(10);
    const std::string text = script.Text();
    // The step stands before the action of the same frame.
    EXPECT_EQ(text.substr(0, text.find("0 down")), "0 step 0.016666666666666666\n");
    const InputScript read = ParseOrFail(text);
    // Text that is written, read and written again must not change by a character.
    EXPECT_EQ(read.Text(), text);
    ASSERT_EQ(read.actions().size(), script.actions().size());
    for (std::size_t i = 0; i < read.actions().size(); ++i) {
        const InputAction& a = read.actions()[i];
        const InputAction& b = script.actions()[i];
        // Ties compare the fields one by one, the floats bit for bit in effect, with no tolerance.
        EXPECT_EQ(std::tie(a.frame, a.kind, a.x, a.y, a.key), std::tie(b.frame, b.kind, b.x, b.y, b.key))
            << i;
    }
    ASSERT_EQ(read.steps().size(), 3U);
    EXPECT_EQ(read.steps()[1].seconds, 0.0173412345678901);
    EXPECT_EQ(read.endFrame(), 10);
}

// A letterboxed screen (wider than the design aspect) with a 1 x 1 target one world unit right of
// and below the centre: the design point (340, 500).
class ScriptedPointerTest : public ::testing::Test {
  protected:
    ScriptedPointerTest() {
        // The view is 0.6 · 800 = 480 pixels wide, so 60 pixels stay free on each side.
        world.AddCamera().setAspect(0.6f);
        engine::Node& target = world.scene.CreateNode("target");
        // One world unit is 100 design units here, and y grows downwards in design space: (240 +
        // 100, 400 + 100) = (340, 500).
        target.setLocalPosition({1, -1, 0});
        target.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        recorder = &target.AddComponent<HookRecorder>();
    }

    HeadlessWorld world{600, 800};
    HookRecorder* recorder = nullptr;
};

TEST_F(ScriptedPointerTest, DrivesTheColliderAtTheScriptedFrames) {
    world.backend.SetInputScript(
        ParseOrFail("2 down 340 500\n"
                    "4 move 345 505\n"
                    "5 up 340 500\n"
                    "7 down 20 20   # off the target\n"
                    "8 up 20 20\n"));
    // Frame 3 has no line in the script, yet the held pointer still gives a drag. The press at
    // frame 7 misses the target, so neither it nor its release is heard.
    EXPECT_EQ(HeardByFrame(world, *recorder, 10),
              (Heard{{2, {"down"}}, {3, {"drag"}}, {4, {"drag"}}, {5, {"up"}}}));
    // The 480-pixel-wide view sits 60 pixels in from the left of the 600-pixel screen.
    EXPECT_FLOAT_EQ(world.scene.pointer().position().x, 80);
    // The view is as high as the screen, so y has no margin to add.
    EXPECT_FLOAT_EQ(world.scene.pointer().position().y, 20);
}

TEST(KeyNameTest, EveryKeyHasTheNameItIsReadBy) {
    using engine::Key;
    const std::vector<std::pair<Key, std::string_view>> names = {
        {Key::Escape, "escape"}, {Key::Enter, "enter"}, {Key::Left, "left"}, {Key::Right, "right"},
        {Key::Up, "up"},         {Key::Down, "down"},   {Key::P, "p"},       {Key::H, "h"},
        {Key::R, "r"},           {Key::M, "m"},         {Key::S, "s"},       {Key::X, "x"},
    };
    for (const auto& [key, name] : names) {
        // Checked in both directions, since a recording writes a key by its name and the parser
        // reads it back from that name.
        EXPECT_EQ(engine::KeyName(key), name);
        EXPECT_EQ(engine::KeyFromName(name), key) << name;
    }
    // Matching is exact: no capitals, no other spellings, no trailing blank.
    for (const std::string_view unknown : {"", "esc", "ENTER", "return", "f11", "q", "x "}) {
        EXPECT_FALSE(engine::KeyFromName(unknown)) << unknown;
    }
}

TEST(InputScriptFeedTest, KeyLinesReachEveryBehaviourAtTheirFrames) {
    HeadlessWorld world;
    HookRecorder& first = world.scene.CreateNode("first").AddComponent<HookRecorder>();
    HookRecorder& second = world.scene.CreateNode("second").AddComponent<HookRecorder>();
    world.backend.SetInputScript(ParseOrFail("1 key left\n1 key enter\n4 key h\n"));
    // Two keys in one frame arrive in the order of their lines.
    EXPECT_EQ(HeardByFrame(world, first, 6), (Heard{{1, {"key left", "key enter"}}, {4, {"key h"}}}));
    // The second node hears the same keys although nothing aimed them at it: keys go to behaviours
    // at large, not to a target as the pointer does.
    EXPECT_EQ(second.Take(), (std::vector<std::string>{"key left", "key enter", "key h"}));
}

TEST(InputScriptFeedTest, APointerActionWithoutACameraIsSkippedWithALogLine) {
    HeadlessWorld world;
    world.backend.SetInputScript(ParseOrFail("1 down 240 400\n"));
    // Runs past frame 1, so the action has come due.
    world.Frames(3);
    EXPECT_FALSE(world.scene.pointer().isDown());
    // Logged once, as the action is dropped and not tried again in the next frame.
    EXPECT_EQ(world.log.Count("input script: frame 1: no camera to place the pointer on; action skipped"), 1);
}

}  // namespace
