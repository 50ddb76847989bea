#pragma once

#include "core/display/DisplayObject.h"
#include "core/display/anim/AnimUpDown.h"
#include "engine/scene/Ref.h"

// A lock that bobs up and down for good once it starts.
class LevelLock : public Norvane::Core::Display::DisplayObject {
  public:
    // Editor data: the bobbing, on the lock's picture.
    engine::Ref<Norvane::Core::Display::Anim::AnimUpDown> MoveLock;

    LevelLock() = default;

    void Init();

  protected:
    void Start() override;
};
