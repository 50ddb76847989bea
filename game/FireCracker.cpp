/*
 * Drives a firework with a single child timer that is used twice. init runs it for the delay, its
 * completion calls DoEvent, and DoEvent sets the same timer to the lifetime, whose completion
 * calls Dispose. The timer's listeners are cleared before each use, so a completion triggers just
 * the step meant for it.
 */
#include "game/FireCracker.h"

#include "core/display/ISoundPlayer.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::ISoundPlayer;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

// `duration` counts just when the timer is made here; a timer that exists keeps its setting.
// DoEvent therefore sets the lifetime itself with timer.init.
Timer& FireCracker::TimeOrNew(float duration) {
    if (!Time) {
        engine::Node& holder = scene().CreateNode("Time", &node());
        Timer& timer = holder.AddComponent<Timer>();
        addChild(&timer);
        timer.init(Timer::TIMER_ONELOOP_UPDATE, duration, 1);
        Time = &timer;
    }
    return *Time;
}

void FireCracker::init(float delay, int soundId) {
    this->soundId = soundId;
    Timer& timer = TimeOrNew(delay);
    timer.clearEvents();
    timer.addEventListener(TimerEvent::TIMER_COMPLETE,
                           EventHandlerFunction::Of<&FireCracker::DoEvent>(*this));
    timer.start();
}

void FireCracker::DoEvent() {
    Timer& timer = TimeOrNew(kLifeTime);
    // Drops the DoEvent listener; left in place, the end of the lifetime would set off a second
    // burst.
    timer.clearEvents();
    // Which burst and where only change the look.
    engine::Random& look = engine::Random::Cosmetic();
    if (Bombs.empty()) {
        engine::Log::Warning("firework has no bursts");
    } else {
        // The upper bound is left out, so three bursts give a pick of 0 to 2; the position ranges
        // below add 1 to include their ends.
        const int pick = look.Range(0, static_cast<int>(Bombs.size()));
        DisplayObject& burst = Bombs[pick].Instantiate(scene(), &node());
        addChildSort(&burst, kBurstLayer, kBurstOrder);
    }
    const int x = look.Range(kMinX, kMaxX + 1);
    const int y = look.Range(kMinY, kMaxY + 1);
    // The burst hangs under this node, so moving the firework carries it along.
    SetFlashPostion(static_cast<float>(x), static_cast<float>(y));
    if (ISoundPlayer* sound = Sound()) {
        sound->PlaySound(soundId, 1, kSoundWait);
    } else {
        engine::Log::Warning("firework has no sound player");
    }
    timer.init(Timer::TIMER_ONELOOP_UPDATE, kLifeTime, 1);
    timer.addEventListener(TimerEvent::TIMER_COMPLETE,
                           EventHandlerFunction::Of<&FireCracker::Dispose>(*this));
    timer.start();
}

void FireCracker::Dispose() {
    if (deleted()) {
        return;
    }
    if (Timer* timer = Time.get()) {
        timer->Dispose();
    }
    Time = nullptr;
    DisplayObjectContainer::Dispose();
}
