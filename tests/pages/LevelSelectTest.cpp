/*
 * Checks the level-select parts in two settings. The first fixture builds thumbnails, the level
 * icon and a swipe container straight into a bare headless scene and reads their nodes, views and
 * tweens after a set number of frames. The second puts the real level page into a running stage,
 * so a tap travels through the thumbnail or arrow to the page change and the sound player. The
 * level state is static or held in a singleton, so tests set it before the frame that starts a
 * thumbnail, and the first fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "content/LevelSelectTemplates.h"
#include "content/SharedTemplates.h"
#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "engine/input/BoxCollider.h"
#include "engine/scene/NodeTween.h"
#include "pages/LevelIcon.h"
#include "pages/LevelLock.h"
#include "pages/LevelSelectThume.h"
#include "pages/RunState.h"
#include "pages/SwipePages.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "tests/pages/PageFlowWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using content::LevelSelectTemplates;
using Norvane::Core::Display::SimpleButton;

// A headless scene with a camera and the level-select state of each test.
class LevelSelect : public testing::Test {
  protected:
    // The reset comes first so that unlock and level values set by an earlier test cannot reach
    // this one.
    LevelSelect() {
        RunState::Reset();
        world.AddCamera();
    }
    ~LevelSelect() override { RunState::Reset(); }

    // The thumbnail of a level at a world point, started.
    LevelSelectThume& Thumbnail(int level, float x = 0, bool bobbingLock = false) {
        LevelSelectThume& thumbnail =
            LevelSelectTemplates::LevelSelectThume_link(level, bobbingLock).Instantiate(world.scene);
        // Placed before the first frame runs, so the thumbnail starts at its final position. Tests
        // that read its position or tap it depend on that.
        thumbnail.node().setPosition({x, 0, 0});
        world.Frames(1);
        return thumbnail;
    }

    // Levels count from 1 and the arrays from 0, so level 3 is stored at index 2. The resize makes
    // both arrays exactly as long as the level, which would cut off records of higher levels, so
    // record levels in rising order.
    static void Record(int level, int stars, int seconds) {
        GameData& data = GameData::getInstance();
        data.levelStarAry.resize(static_cast<std::size_t>(level), 0);
        data.levelScoreAry.resize(static_cast<std::size_t>(level), 0);
        data.levelStarAry[static_cast<std::size_t>(level - 1)] = stars;
        data.levelScoreAry[static_cast<std::size_t>(level - 1)] = seconds;
    }

    HeadlessWorld world;
};

// A missing node counts as inactive, so an expected false also passes when there is no node at
// all.
bool Active(const engine::Node* node) {
    return node != nullptr && node->activeSelf();
}

TEST_F(LevelSelect, ALockedThumbnailShowsItsLockAndTakesNoTaps) {
    // Levels up to and including the unlock level are open: with 3, level 5 is locked and level 3
    // is open.
    LevelConfig::unlock_level = 3;
    LevelSelectThume& locked = Thumbnail(5);
    EXPECT_EQ(locked.BackGrooud_Obj->Index, 0);
    EXPECT_TRUE(Active(locked.slock.get()));
    EXPECT_FALSE(Active(locked.DotObj.get()));
    EXPECT_TRUE(locked.levelNum->NumList.empty());
    // The locked thumbnail stands at the origin, so this tap lands on it. Forty frames leave time
    // for a shake to begin if the tap had been taken.
    world.TapWorld(0, 0);
    world.Frames(40);
    EXPECT_EQ(engine::NodeTween::Count(locked.node()), 0);
    EXPECT_FALSE(locked.node().GetComponent<engine::BoxCollider>()->enabled());

    // Set 1.5 units aside so that the two thumbnails do not share a place.
    LevelSelectThume& open = Thumbnail(3, 1.5f);
    EXPECT_EQ(open.BackGrooud_Obj->Index, 1);
    EXPECT_FALSE(Active(open.slock.get()));
    EXPECT_TRUE(Active(open.DotObj.get()));
    EXPECT_EQ(open.levelNum->currentScore, 3);
}

TEST_F(LevelSelect, StarsAndBestTimesShowWhatThePlayerHasReached) {
    // Above the number of cases, so that each thumbnail made below is an open one.
    LevelConfig::unlock_level = 10;
    struct Case {
        int stars;
        int seconds;
        // -1: the star is hidden; else its view.
        std::vector<int> starViews;
        // False for a time of 0 seconds, which means no best time, and both number fields are then
        // hidden. Otherwise the time is split by 60: 125 seconds show as 2 and 5, and 3600 as 60
        // and 0, with no hours.
        bool timeShown;
        int minutes;
        int secondsShown;
    };
    const std::vector<Case> cases = {
        {2, 125, {1, 1, 0}, true, 2, 5},
        {0, 0, {-1, -1, -1}, false, 0, 0},
        {3, 59, {1, 1, 1}, true, 0, 59},
        {1, 3600, {1, 0, 0}, true, 60, 0},
        // More stars than there are: shown, but left at the views they had.
        {4, 0, {0, 0, 0}, false, 0, 0},
    };
    int level = 0;
    for (const Case& c : cases) {
        ++level;
        SCOPED_TRACE("stars " + std::to_string(c.stars) + ", seconds " + std::to_string(c.seconds));
        // Recorded before the thumbnail is made, because the thumbnail has already had its first
        // frame when the helper returns it.
        Record(level, c.stars, c.seconds);
        LevelSelectThume& thumbnail = Thumbnail(level, static_cast<float>(level));
        const std::vector<Norvane::Core::Display::MultipleView*> stars = {
            thumbnail.star1.get(), thumbnail.star2.get(), thumbnail.star3.get()};
        for (std::size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(Active(&stars[i]->node()), c.starViews[i] >= 0) << "star " << i + 1;
            // The view of a hidden star is not checked, as -1 is only the table's mark for hidden.
            if (c.starViews[i] >= 0) {
                EXPECT_EQ(stars[i]->Index, c.starViews[i]) << "star " << i + 1;
            }
        }
        EXPECT_EQ(Active(&thumbnail.MinNum->node()), c.timeShown);
        EXPECT_EQ(Active(&thumbnail.SecNum->node()), c.timeShown);
        if (c.timeShown) {
            EXPECT_EQ(thumbnail.MinNum->currentScore, c.minutes);
            EXPECT_EQ(thumbnail.SecNum->currentScore, c.secondsShown);
        }
    }
}

TEST_F(LevelSelect, OnlyTheCurrentLevelsThumbnailShakesBrieflyEveryOneAndAHalfSeconds) {
    // Both thumbnails are unlocked, so the current level is the only thing that sets them apart.
    LevelConfig::unlock_level = 4;
    LevelConfig::current_level = 2;
    LevelSelectThume& other = Thumbnail(1, -1);
    LevelSelectThume& current = Thumbnail(2, 1);
    std::vector<float> shakeStarts;
    std::vector<float> shakeEnds;
    bool shaking = false;
    // Four seconds at 60 frames a second. With a shake every 1.5 seconds that leaves room for two
    // full shakes, and the loop ends in the pause after the second.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        world.Frames(1);
        EXPECT_EQ(engine::NodeTween::Count(other.node()), 0);
        // A running tween on the node stands for a shake. Only the frames where this changes are
        // noted, so each shake gives one start and one end time.
        const bool now = engine::NodeTween::Count(current.node()) > 0;
        if (now != shaking) {
            (now ? shakeStarts : shakeEnds).push_back(world.scene.time());
            shaking = now;
        }
    }
    ASSERT_EQ(shakeStarts.size(), 2u);
    ASSERT_EQ(shakeEnds.size(), 2u);
    // Times are read once a frame, about 0.017 seconds apart, so the tolerance of 0.02 allows for
    // a change seen one frame late.
    EXPECT_NEAR(shakeStarts[1] - shakeStarts[0], LevelSelectThume::kShakeEvery, 0.02f);
    EXPECT_NEAR(shakeEnds[0] - shakeStarts[0], LevelSelectThume::kIdleShakeTime, 0.02f);
    // The shake must leave no trace: the scale is back at exactly 1 after it.
    EXPECT_EQ(current.node().localScale().x, 1);
}

TEST_F(LevelSelect, ATapShakesTheThumbnailOnceAndTurnsItsColliderOff) {
    LevelConfig::unlock_level = 1;
    LevelSelectThume& thumbnail = Thumbnail(1);
    const engine::Vec3 home = thumbnail.node().position();
    world.TapWorld(0, 0);
    world.Frames(1);
    EXPECT_EQ(engine::NodeTween::Count(thumbnail.node()), 1);
    EXPECT_FALSE(thumbnail.node().GetComponent<engine::BoxCollider>()->enabled());
    // Tapped again while the first shake still runs. The collider is already off, so no second
    // shake may start, and the thumbnail must be back at its exact starting position once the
    // first one ends.
    world.TapWorld(0, 0);
    world.Frames(30);
    EXPECT_EQ(engine::NodeTween::Count(thumbnail.node()), 0);
    EXPECT_EQ(thumbnail.node().position(), home);
}

TEST_F(LevelSelect, TheGlowHidesAndGrowsBackAndTheLockBobs) {
    LevelIcon& icon = LevelSelectTemplates::LevelIcon_link().Instantiate(world.scene);
    LevelConfig::unlock_level = 1;
    LevelSelectThume& locked = Thumbnail(2, 1, true);
    world.Frames(10);
    EXPECT_TRUE(icon.light->isRunAnim());
    // The rotation only has to differ from 0 after ten frames, which shows that the animation
    // really moves the node and is not merely flagged as running.
    EXPECT_NE(icon.light->node().localRotation(), 0);
    auto* lock = locked.slock->GetComponent<LevelLock>();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->MoveLock->isRunAnim());

    icon.SetLightGone(true);
    EXPECT_FALSE(icon.light->node().activeSelf());
    icon.SetLightGone(false);
    EXPECT_TRUE(icon.light->node().activeSelf());
    // The glow returns active but at scale 0, then grows to 1 within the next 30 frames. A check
    // of the active flag alone would miss the growth.
    EXPECT_EQ(icon.light->node().localScale().x, 0);
    world.Frames(30);
    EXPECT_EQ(icon.light->node().localScale().x, 1);
    icon.Dispose();
    // No frame runs between Dispose and this check, so the animation has to stop within the call
    // itself.
    EXPECT_FALSE(icon.light->isRunAnim());
}

// A swipe container at the origin of pages named "page1", "page2", ... with its two arrows.
SwipePages& Swipe(engine::Scene& scene, int pages) {
    // The page list, the empty template and the arrows are all filled in before the caller runs a
    // frame, since the container builds its first page when it starts.
    engine::Node& node = scene.CreateNode("SwipePages");
    auto& swipe = node.AddComponent<SwipePages>();
    swipe.empty_link = content::SharedTemplates::emptyObject();
    for (int page = 1; page <= pages; ++page) {
        // Each entry pairs a name with a builder that runs only when the page is made. The name
        // ends up on the page's node, which is how ShownPage tells the pages apart.
        swipe.pagesLink.emplace_back("page" + std::to_string(page), [](engine::Node& root) -> SwipeOne& {
            return root.AddComponent<SwipeOne>();
        });
    }
    for (engine::Ref<SimpleButton>* arrow : {&swipe.flipPrev, &swipe.flipNext}) {
        engine::Node& button = scene.CreateNode("arrow");
        button.AddComponent<engine::BoxCollider>(engine::Vec2{0.5f, 0.5f});
        *arrow = &button.AddComponent<SimpleButton>();
    }
    return swipe;
}

// The current page object is a holder whose single child is the page itself. No holder, or any
// other number of children, gives an empty string, so a holder with two pages fails the comparison
// too.
std::string ShownPage(const SwipePages& swipe) {
    const engine::Node* page = swipe.curentpageObject.get();
    return page != nullptr && page->childCount() == 1 ? page->child(0)->name() : "";
}

TEST_F(LevelSelect, TheArrowsShowOnlyWhereAPageLiesThatWay) {
    struct Case {
        int pages;
        int turns;
        bool prev;
        bool next;
    };
    // The previous arrow needs a page before the current one and the next arrow a page after it.
    // With 3 pages, one turn leads to page 2 and shows both, while a second turn leads to page 3
    // and hides the next arrow.
    for (const Case c : {Case{1, 0, false, false}, Case{3, 0, false, true}, Case{3, 1, true, true},
                         Case{3, 2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, " + std::to_string(c.turns) + " turns");
        SwipePages& swipe = Swipe(world.scene, c.pages);
        world.Frames(1);
        for (int turn = 0; turn < c.turns; ++turn) {
            swipe.NextPage();
            // Longer than a slide, because a turn asked for during a slide is refused and the page
            // count would then fall behind.
            world.Frames(40);
        }
        EXPECT_EQ(swipe.curPageNum, c.turns + 1);
        EXPECT_EQ(swipe.flipPrev->node().activeSelf(), c.prev);
        EXPECT_EQ(swipe.flipNext->node().activeSelf(), c.next);
        // Removed, with a frame to finish the removal, so that containers of earlier cases do not
        // pile up in the scene.
        swipe.Dispose();
        world.Frames(1);
    }
}

TEST_F(LevelSelect, ATurnSlidesOnePageAndEndsWithTheOldPageGoneAndTheStripHome) {
    SwipePages& swipe = Swipe(world.scene, 3);
    world.Frames(1);
    ASSERT_TRUE(swipe.flipReady);
    EXPECT_EQ(ShownPage(swipe), "page1");
    // This reference turns false once the node is destroyed, which lets the test see when the old
    // page really goes.
    const engine::Ref<engine::Node> first = swipe.curentpageObject;

    swipe.NextPage();
    // Asked again while the slide runs: refused.
    swipe.NextPage();
    EXPECT_FALSE(swipe.flipReady);
    EXPECT_EQ(swipe.curPageNum, 2);
    EXPECT_EQ(ShownPage(swipe), "page2");
    // The new page waits one design width to the right inside the strip, and the strip then moves
    // left to bring it into view. The page number and current page change at once, before anything
    // has moved.
    EXPECT_EQ(swipe.curentpageObject->position().x,
              Norvane::Core::Display::CoordinateSystem::Engine_DesignWidth);
    world.Frames(15);
    EXPECT_LT(swipe.roadParent->position().x, 0);
    EXPECT_TRUE(first);
    world.Frames(20);
    EXPECT_TRUE(swipe.flipReady);
    EXPECT_FALSE(first);
    EXPECT_FALSE(swipe.beforepageObject);
    // At the end both the strip and the new page are back at the origin, so each turn starts from
    // the same positions and offsets do not add up over many turns.
    EXPECT_EQ(swipe.roadParent->position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(swipe.curentpageObject->position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(swipe.roadParent->childCount(), 1u);

    swipe.PrevPage();
    world.Frames(35);
    EXPECT_EQ(swipe.curPageNum, 1);
    EXPECT_EQ(ShownPage(swipe), "page1");
    EXPECT_EQ(swipe.roadParent->childCount(), 1u);
    // Nothing lies before the first page.
    swipe.PrevPage();
    // A refused turn must also leave the container ready, or it would wait for a slide that never
    // began.
    EXPECT_EQ(swipe.curPageNum, 1);
    EXPECT_TRUE(swipe.flipReady);
}

// The level-select page in the menu page's place of a stage whose other pages record what they see.
class LevelPageFlow : public testing::Test {
  protected:
    LevelPageFlow() {
        // Page indices count from 1, hence the minus 1. The template has to be swapped before the
        // first frame, in which the stage starts and opens its first page.
        flow.stage->Pages[GameConfig::MENU_INDEX - 1] = LevelSelectTemplates::levelPage();
        flow.Run(0.1f);
    }

    void TapDesign(engine::Vec2 at) {
        using Norvane::Core::Display::CoordinateSystem;
        // Takes a point in design coordinates, as the templates give them. 100 design units make
        // one world unit, hence the division.
        flow.world.TapWorld(CoordinateSystem::FlashXToEngineX(at.x) / 100,
                            CoordinateSystem::FlashYToEngineY(at.y) / 100);
    }

    // Null when there is no current page or it has no such child, for example after the flow has
    // moved to a recording page.
    SwipePages* Swipe() const {
        const engine::Node* node =
            flow.current() != nullptr ? flow.current()->node().FindChild("SwipePages") : nullptr;
        return node != nullptr ? node->GetComponent<SwipePages>() : nullptr;
    }

    pagestest::PageFlowWorld flow;
};

TEST_F(LevelPageFlow, ATappedThumbnailShakesAndThenStartsItsLevel) {
    // A fresh player: level 1 is the only one open.
    ASSERT_EQ(flow.current()->PageName, "LevelPage");
    const std::optional<engine::Vec2> first = LevelSelectTemplates::LevelPoint(1);
    ASSERT_TRUE(first);
    // Level 2 is still locked, so after a full second there is neither a page change nor a sound.
    TapDesign(*LevelSelectTemplates::LevelPoint(2));
    flow.Run(1);
    EXPECT_EQ(flow.current()->PageName, "LevelPage");
    EXPECT_TRUE(flow.sound->played.empty());

    TapDesign(*first);
    // Stops three frames before the shake ends. The current page changes as soon as a page change
    // is asked for, so still seeing the level page shows that the change waits for the shake.
    flow.Run(LevelSelectThume::kTapShakeTime - 0.05f);
    EXPECT_EQ(flow.current()->PageName, "LevelPage");
    // Covers the last 0.05 seconds of the shake and the half-second slide. The slide must be over,
    // because the new page gets its parameters in OnShow, which comes only at the end.
    flow.Run(0.7f);
    EXPECT_EQ(flow.current()->PageName, "Game");
    EXPECT_EQ(flow.sound->played, std::vector<int>{GameConfig::ButtonClip});
    ASSERT_NE(flow.currentRecording(), nullptr);
    EXPECT_EQ(flow.currentRecording()->shownWith->Get("LevelNum").AsNumber(), 1);
}

TEST_F(LevelPageFlow, TheArrowsTurnThePagesWithTheButtonSound) {
    SwipePages* swipe = Swipe();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->totalPage, LevelSelectTemplates::kPages);
    TapDesign(LevelSelectTemplates::kNextArrow);
    // Long enough for the slide to finish, since the container would refuse the second arrow while
    // still turning.
    flow.Run(0.7f);
    EXPECT_EQ(swipe->curPageNum, 2);
    TapDesign(LevelSelectTemplates::kPrevArrow);
    flow.Run(0.7f);
    EXPECT_EQ(swipe->curPageNum, 1);
    EXPECT_EQ(flow.sound->played, (std::vector<int>{GameConfig::ButtonClip, GameConfig::ButtonClip}));
}

}  // namespace
