// A set of clips shown one at a time by frame number or template name.

#include <gtest/gtest.h>

#include "core/display/MovieClip.h"
#include "core/display/MovieClips.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::MovieClip;
using Norvane::Core::Display::MovieClips;
using Norvane::Core::Display::Sprite;

// Builds a set of three clips from templates and switches between them by number or name. Each
// template makes a four-frame clip that does not start by itself; its renderer is added before
// init, which needs it for the texture window. The set clones the templates on Init, hides the
// clones, and then shows and plays the chosen one.
engine::Prefab<Sprite> ClipTemplate(const std::string& name) {
    return {name, [](engine::Node& root) -> Sprite& {
                root.AddComponent<engine::SpriteRenderer>();
                auto& clip = root.AddComponent<MovieClip>();
                clip.init(1, 4, false, false);
                return clip;
            }};
}

TEST(MovieClipsTest, ShowsOneCloneAtATime) {
    coretest::DisplayWorld display;
    auto& clips = display.Make<MovieClips>("clips");
    // The templates must be listed before Init(), which makes one child for each, in this order.
    clips.movieClips_link = {ClipTemplate("idle"), ClipTemplate("run"), ClipTemplate("jump")};
    clips.Init();
    ASSERT_EQ(clips.numChildren(), 3);
    EXPECT_EQ(clips.totalFrames(), 3);
    auto* first = dynamic_cast<MovieClip*>(clips.getChildAt(0));
    auto* second = dynamic_cast<MovieClip*>(clips.getChildAt(1));
    EXPECT_FALSE(first->visible());

    clips.gotoAndStop(1);
    display.world.Frames(3);
    // Despite its name, the set's gotoAndStop lets the chosen clip play on.
    EXPECT_GT(first->currentFrame(), 1);
    clips.gotoAndStop("run");
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(first->isFrameRunning());
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_EQ(clips.currentClip(), second);

    display.world.Frames(2);
    const int playedTo = second->currentFrame();
    clips.gotoAndStop(2);  // already shown: nothing
    // Choosing the clip again must not send it back to frame 1.
    EXPECT_EQ(second->currentFrame(), playedTo);
    clips.gotoAndStop("none");
    clips.gotoAndStop(4);
    EXPECT_EQ(clips.currentClip(), second);
    // Numbers run from 1 to 3, so 4 is logged; the unknown name does not add this message. Both
    // leave the current clip in place.
    EXPECT_EQ(display.world.log.Count("Error===frame>totalFrames"), 1);
}

}  // namespace
