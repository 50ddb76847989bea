/*
 * Starts the lock's looping bob as the lock starts; without a MoveLock nothing moves.
 */
#include "pages/LevelLock.h"

#include "engine/scene/ParamMap.h"

void LevelLock::Start() {
    DisplayObject::Start();
    Init();
}

void LevelLock::Init() {
    if (auto* bobbing = MoveLock.get()) {
        bobbing->Init(engine::ParamMap::Make({{"isLoop", true}, {"autoStart", true}}));
    }
}
