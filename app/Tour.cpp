/*
 * Polls the current step from Update in two phases that share action_ as their cursor: the reach
 * actions, then, once the capture is requested, the leave actions. While the finger's Step reports
 * true, neither the timeout nor an action is looked at. Finished and timed-out steps both move on
 * through NextStep.
 */
#include "app/Tour.h"

#include <cstdio>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/MainPage.h"
#include "pages/GameStage.h"
#include "pages/PageEffectsManager.h"

Tour::Tour(GameStage& stage, std::vector<Step> steps, std::function<void()> requestCapture)
    : stage_(&stage), steps_(std::move(steps)), requestCapture_(std::move(requestCapture)) {}

PageInterface* Tour::page() const {
    const GameStage* stage = stage_.get();
    return stage != nullptr && stage->pageManager ? stage->pageManager->CurGameView.get() : nullptr;
}

// Null while the current page is of another kind or there is none.
MainPage* Tour::game() const {
    return dynamic_cast<MainPage*>(page());
}

std::optional<std::string> Tour::TakeCapture() {
    return std::exchange(captured_, std::nullopt);
}

std::string Tour::PictureName() const {
    char number[8];
    // The first step, if named "menu", gives "01-menu.png".
    std::snprintf(number, sizeof number, "%02zu", current_ + 1);
    return std::string(number) + "-" + steps_[current_].name + ".png";
}

void Tour::Update() {
    if (finished() || finger_.Step(node().scene())) {
        return;
    }
    // One budget covers both phases, so a step can still fail while leaving, after its picture was
    // requested.
    if (node().scene().clock().frameCount() - stepStartedAt_ > kStepTimeoutFrames) {
        engine::Log::Error("tour: " + PictureName() + " gave up: its state was not reached in " +
                           std::to_string(kStepTimeoutFrames) + " frames");
        ++failed_;
        NextStep();
        return;
    }
    if (!RunActions()) {
        return;
    }
    if (leaving_) {
        NextStep();
        return;
    }
    captured_ = PictureName();
    requestCapture_();
    leaving_ = true;
    // The leave list starts on a later Update; an empty one then goes straight to NextStep.
    action_ = 0;
}

bool Tour::RunActions() {
    const Step& step = steps_[current_];
    const std::vector<Action>& actions = leaving_ ? step.leave : step.reach;
    while (action_ < actions.size()) {
        switch (actions[action_](*this)) {
            case Progress::Waiting:
                return false;
            case Progress::Done:
                // Advanced before the finger check, so an action that queued touches is not run
                // again afterwards.
                ++action_;
                break;
        }
        if (!finger_.idle()) {
            return false;  // the touches go out first
        }
    }
    return true;
}

void Tour::NextStep() {
    ++current_;
    action_ = 0;
    leaving_ = false;
    stepStartedAt_ = node().scene().clock().frameCount();
}
