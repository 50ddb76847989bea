/*
 * Runs a board tile from setup through selection and flight to removal. A flight samples two
 * splines, one per axis, under a timer's update events, and the completion event puts the tile
 * exactly on its target cell. The tile reports to its page by named messages and does not change
 * the board itself. Removal has two stages: Bomb makes the tile untouchable at once, and Dispose
 * follows after a delay.
 */
#include "game/Tile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/LinkBoard.h"
#include "core/display/IPage.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Display::IPage;
using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

namespace {

// A flight given this long or longer takes a time that grows with its distance instead.
constexpr float kScaledFlightFrom = 0.8f;
constexpr float kShortestScaledFlight = 0.4f;
constexpr float kLongestScaledFlight = 0.8f;
// A flight asked to take 0.8 over a distance of 3 gets 3 * 0.8 * 0.25 = 0.6. A distance of 1 gives
// 0.2, raised to 0.4, and a distance of 10 gives 2, cut to 0.8.
constexpr float kSecondsPerDesignUnit = 0.25f;
// x swings back by 0.05 to 2.05 times the span; y overshoots the start by 5 % of the span.
constexpr float kSwingBase = 1.05f;

// An entry that does not read as a number counts as 0.
float Number(const engine::ParamMap& para, const std::string& key) {
    return para.Get(key).AsNumber().value_or(0);
}

}  // namespace

void Tile::setSelected(bool value) {
    // Setting the same value again must not restart the animation.
    if (value == _Selected) {
        return;
    }
    _Selected = value;
    if (value) {
        RunAnim(true);
    } else {
        StopAnim();
    }
    ShowLook();
}

// The flag is kept while the tile is not selected and decides which look appears once it is.
void Tile::setHintLit(bool value) {
    _hintLit = value;
    ShowLook();
}

// Shows at most one of the two looks, and neither on an unselected tile. Both setters call it
// after changing their flag; a look that is absent is skipped.
void Tile::ShowLook() {
    if (engine::Node* look = SelectedLook.get()) {
        look->SetActive(_Selected && !_hintLit);
    }
    if (engine::Node* look = HintLook.get()) {
        look->SetActive(_Selected && _hintLit);
    }
}

void Tile::setPer(int type, int Index_x, int Index_y, int t_w, int t_h) {
    Init(engine::ParamMap::Make({{"isLoop", true}}));
    tWidth = t_w;
    tHeight = t_h;
    xIndex = Index_x;
    yIndex = Index_y;
    // The type passed in counts from 0 while Type counts from 1, so type 0 is stored as 1 and
    // shows bgs[0].
    SetType(type + 1);
}

void Tile::SetType(int type) {
    Type = type;
    const int kind = type - 1;
    // Checked before the old picture is touched, so an unusable kind leaves that picture on
    // screen.
    if (kind < 0 || kind >= static_cast<int>(bgs.size()) || !bgs[kind].valid()) {
        engine::Log::Error("tile has no picture of kind " + std::to_string(kind));
        return;
    }
    if (engine::Node* shown = bg.get()) {
        shown->SetActive(false);
        shown->Destroy();
    }
    engine::Node& picture = bgs[kind].Instantiate(scene(), &node());
    picture.setPosition(node().position());
    bg = &picture;
}

void Tile::OnPointerDown() {
    AnimScale::OnPointerDown();
    Touch();
}

void Tile::Touch() {
    // A bombed tile stays on screen until its delay ends, so it has to ignore touches by itself.
    if (removed || deleted()) {
        return;
    }
    SendToPage("selectTile", engine::Ref<engine::Behaviour>(this));
}

// Starts from where the tile is now, not from its cell's position.
void Tile::SufferTo(float poX, float poY, int t_xIndex, int t_yIndex) {
    MoveCandy(x(), y(), poX, poY, kSufferTime, t_xIndex, t_yIndex);
}

void Tile::MoveCandy(float beginX, float beginY, float endX, float endY, float time, int t_xIndex,
                     int t_yIndex) {
    if (time >= kScaledFlightFrom) {
        const float d = std::hypot(endX - beginX, endY - beginY);
        time =
            std::min(std::max(d * time * kSecondsPerDesignUnit, kShortestScaledFlight), kLongestScaledFlight);
    }
    // The swing and the turn only change the look; the extra time changes when the tile lands.
    engine::Random& look = engine::Random::Cosmetic();
    const float r1 = look.Range(-1.0f, 1.0f);
    const float r2 = look.Range(-1.0f, 1.0f);
    // The middle key decides the swing. Flying from 0 to 4, r1 = 0 puts it at -0.2, just behind
    // the start, while r1 = -1 puts it at 3.8, near the target.
    spX = Spline(beginX, endX + (beginX - endX) * (kSwingBase + r1), endX);
    spY = Spline(beginY, endY + (beginY - endY) * kSwingBase + r2, endY);
    // Lengthens the flight by up to a third, so 0.6 becomes 0.6 to 0.8. It is drawn from Shared,
    // not Cosmetic, because landing time affects play; moving it to the other generator would
    // shift the draws of both.
    const float extra = engine::Random::Shared().Range(0.0f, time / 3);
    const float angle = look.Range(0.0f, 2.0f);
    const auto para = engine::ParamMap::Make(
        {{"endX", endX}, {"endY", endY}, {"angle", angle}, {"t_xIndex", t_xIndex}, {"t_yIndex", t_yIndex}});
    // moving2 is empty before the first flight and again after each landing, so a new holder is
    // made then; a flight begun during another reuses its timer.
    if (!moving2) {
        engine::Node& holder = scene().CreateNode("moving2", &node());
        Timer& timer = holder.AddComponent<Timer>();
        addChild(&timer);
        moving2 = &timer;
    }
    moving2->init(Timer::TIMER_ONELOOP_UPDATE, time + extra, 1,
                  engine::ParamMap::Make({{"updatePara", para}, {"completePara", para}}));
    moving2->addEventListener(TimerEvent::TIMER, FlyingHandler());
    moving2->addEventListener(TimerEvent::TIMER_COMPLETE, LandingHandler());
    moving2->start();
}

DataEventHandlerFunction Tile::FlyingHandler() {
    return DataEventHandlerFunction::Of<&Tile::OnMoveCandying>(*this);
}

DataEventHandlerFunction Tile::LandingHandler() {
    return DataEventHandlerFunction::Of<&Tile::OnMoveCandyComplete>(*this);
}

void Tile::OnMoveCandying(Event& e) {
    const auto para = TimerEvent::ParaOf(e);
    if (para == nullptr) {
        return;
    }
    const float percent = Number(*para, "Percent");
    SetFlashPostion(spX.getPoint(percent), spY.getPoint(percent));
    // The angle lies between 0 and 2, so the turn reached at full percent lies between 90 and
    // -270. Landing sets it back to 0.
    setRotation(percent * (1 - 2 * Number(*para, "angle")) * 90);
}

void Tile::OnMoveCandyComplete(Event& e) {
    // Fetched before the timer is disposed, while the event's parameters are still there to read.
    const auto para = TimerEvent::ParaOf(e);
    // The timer's disposal also drops its parameters and both listeners.
    if (Timer* timer = moving2.get()) {
        timer->Dispose();
    }
    // Cleared even when there are no parameters, so the next MoveCandy does not pick up a disposed
    // timer.
    moving2 = nullptr;
    if (para == nullptr) {
        return;
    }
    const int t_xIndex = static_cast<int>(Number(*para, "t_xIndex"));
    const int t_yIndex = static_cast<int>(Number(*para, "t_yIndex"));
    setScale(1);
    setRotation(0);
    // Sets the exact target, since the last update may have sampled the curve short of its end.
    SetFlashPostion(Number(*para, "endX"), Number(*para, "endY"));
    // Until this point the tile keeps the indices and name of the cell it left. The name must be
    // set before the message below, which carries it to the page.
    xIndex = t_xIndex;
    yIndex = t_yIndex;
    node().setName(LinkBoard::FindName(t_xIndex, t_yIndex));
    SendToPage("SufferComplete", engine::ParamMap::Make({{"Name", node().name()},
                                                         {"tile", engine::Ref<engine::Behaviour>(this)}}));
}

void Tile::Bomb(float time) {
    // Set before the delay starts, so Touch refuses the tile from this call on.
    removed = true;
    setColliderEnable(false);
    WaitToDispose(time);
}

void Tile::WaitToDispose(float time) {
    WaitSeconds(time, [this] {
        // The tile may have been disposed by another route during the wait; the explosion must not
        // be announced then.
        if (deleted()) {
            return;
        }
        // Sent before Dispose, while the position and type can still be read from the tile.
        SendToPage("showExpAtPos", engine::ParamMap::Make({{"xx", x()}, {"yy", y()}, {"Type", Type}}));
        Dispose();
    });
}

void Tile::Dispose() {
    // Makes a second call harmless, so RemoveTile is not sent twice for one tile.
    if (deleted()) {
        return;
    }
    clearEvents();
    // The page gets the tile's name, so this has to come before the base class disposes the tile.
    SendToPage("RemoveTile", node().name());
    AnimScale::Dispose();
}

void Tile::SendToPage(std::string_view name, const engine::Variant& param) {
    IPage* page = root();
    // Without a page the message is dropped with a warning, and the caller carries on.
    if (page == nullptr) {
        engine::Log::Warning("tile " + node().name() + " has no page for " + std::string(name));
        return;
    }
    page->node().SendMessage(name, param);
}
