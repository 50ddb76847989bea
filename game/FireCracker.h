#pragma once

#include <vector>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/utils/Timer.h"
#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

// A firework of the new-record celebration: after its delay one burst, chosen at random, goes off at a
// random place in the upper part of the screen with a sound; two seconds later the firework removes
// itself.
class FireCracker : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    static constexpr float kLifeTime = 2;
    // The burst's sound blocks its id this long, so fireworks going off together sound once.
    static constexpr float kSoundWait = 0.4f;
    static constexpr const char* kBurstLayer = engine::DesignSpace::kGroundLayer;
    static constexpr int kBurstOrder = 9;
    // Where the firework goes off, in whole design units (the ends included).
    static constexpr int kMinX = 30;
    static constexpr int kMaxX = 449;
    static constexpr int kMinY = 40;
    static constexpr int kMaxY = 299;

    FireCracker() = default;

    // Editor data: the bursts, one of which goes off.
    std::vector<engine::Prefab<Norvane::Core::Display::DisplayObject>> Bombs;
    engine::Ref<Norvane::Core::Utils::Timer> Time;
    int soundId = 3;

    // Goes off after `delay` seconds with sound `soundId`.
    void init(float delay, int soundId);
    // The burst, and the wait until the firework is removed.
    void DoEvent();
    void Dispose() override;

  private:
    // The timer, made as a child set to one pass of `duration` when there is none yet.
    Norvane::Core::Utils::Timer& TimeOrNew(float duration);
};
