/*
 * Fills a level's thumbnail from the stored progress and turns a tap into the start of that level.
 * init splits early: a level past LevelConfig::unlock_level gets the lock and loses its collider,
 * and the rest of init runs for unlocked levels only. A tap goes from OnPointerDown into a
 * position shake, whose end comes back by name through Receive to ShakeComplete and from there to
 * the stage. Dispose takes off the frame listener that init adds for the current level.
 */
#include "pages/LevelSelectThume.h"

#include <utility>

#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/NodeTween.h"
#include "pages/Stage.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"

using Norvane::Core::Display::MultipleView;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kLit = 1;
constexpr int kEmpty = 0;

constexpr int kMostStars = 3;

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (engine::Node* shown = node.get()) {
        shown->SetActive(active);
    }
}

}  // namespace

void LevelSelectThume::init(int levelid) {
    Name = "Name";
    SelectPointBase::init(levelid);
    // unlock_level itself is open: with unlock_level 5, level 5 is filled in and level 6 shows the
    // lock.
    if (LevelConfig::unlock_level < levelId) {
        setColliderEnable(false);
        SetActive(slock, true);
        SetActive(DotObj, false);
        return;
    }
    if (GameScoreScript* number = levelNum.get()) {
        number->init();
        number->setNumber(levelId);
    }
    // Both time fields are set up before setScoreValue gives them their numbers.
    for (GameScoreScript* part : {MinNum.get(), SecNum.get()}) {
        if (part != nullptr) {
            part->init();
        }
    }
    setStarValue();
    setScoreValue();
    if (levelid == LevelConfig::current_level) {
        setFramespeed(kShakeEvery);
        addEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&LevelSelectThume::UpdateAnim>(*this));
    }
}

void LevelSelectThume::setStarValue() {
    const int stars = GameData::getInstance().getStarOfLevel(levelId);
    if (stars <= 0) {
        return;
    }
    MultipleView* const places[] = {star1.get(), star2.get(), star3.get()};
    for (int place = 0; place < kMostStars; ++place) {
        MultipleView* star = places[place];
        if (star == nullptr) {
            continue;
        }
        star->node().SetActive(true);
        // A count beyond the stars there are leaves their views as they were.
        if (stars <= kMostStars) {
            // With 2 stars, places 0 and 1 are below the count and lit, and place 2 is empty.
            star->SetView(place < stars ? kLit : kEmpty);
        }
    }
}

void LevelSelectThume::setScoreValue() {
    const int seconds = GameData::getInstance().getScoreOflevel(levelId);
    if (seconds <= 0) {
        return;
    }
    // A best time of 125 seconds gives 2 minutes and 125 - 60 * 2 = 5 seconds.
    const int minutes = seconds / kSecondsPerMinute;
    if (GameScoreScript* shown = MinNum.get()) {
        shown->node().SetActive(true);
        shown->setNumber(minutes);
    }
    if (GameScoreScript* shown = SecNum.get()) {
        shown->node().SetActive(true);
        shown->setNumber(seconds - kSecondsPerMinute * minutes);
    }
}

void LevelSelectThume::UpdateAnim() {
    engine::NodeTweenOptions options;
    options.time = kIdleShakeTime;
    engine::NodeTween::ShakeScale(node(), {kIdleShakeAmount, kIdleShakeAmount, 0}, std::move(options));
}

void LevelSelectThume::OnPointerDown() {
    SelectPointBase::OnPointerDown();
    if (deleted()) {
        return;
    }
    // The collider goes off before the shake, so a second tap can't start another shake and ask
    // the stage for the level twice.
    setColliderEnable(false);
    engine::NodeTweenOptions options;
    options.time = kTapShakeTime;
    // This must match the name in Receive's table, or the shake ends without starting the level.
    options.onComplete = "ShakeComplete";
    engine::NodeTween::ShakePosition(node(), {0, kTapShakeAmount, 0}, std::move(options));
}

void LevelSelectThume::ShakeComplete() {
    if (Stage* stage = StageOfPage()) {
        stage->LevelSelectHandle(levelId);
    }
}

void LevelSelectThume::Dispose() {
    if (deleted()) {
        return;
    }
    removeEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&LevelSelectThume::UpdateAnim>(*this));
    SelectPointBase::Dispose();
}

bool LevelSelectThume::Receive(std::string_view name, const engine::Variant& param) {
    static const engine::MessageTable<LevelSelectThume> kMessages{
        {"ShakeComplete", &LevelSelectThume::ReceiveShakeComplete}};
    return kMessages.Dispatch(*this, name, param) || SelectPointBase::Receive(name, param);
}

void LevelSelectThume::ReceiveShakeComplete(const engine::Variant& /*param*/) {
    ShakeComplete();
}
