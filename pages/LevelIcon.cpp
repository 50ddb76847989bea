/*
 * Turns a level icon's glow from the moment the icon starts, hides it or grows it back on request,
 * and stops it before the icon is disposed.
 */
#include "pages/LevelIcon.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/NodeTween.h"
#include "engine/scene/ParamMap.h"

void LevelIcon::Start() {
    DisplayObjectContainer::Start();
    Init();
}

void LevelIcon::Init() {
    auto* glow = light.get();
    if (glow == nullptr) {
        return;
    }
    addChild(glow);
    glow->Init(engine::ParamMap::Make({{"isLoop", true}, {"autoStart", true}}));
}

void LevelIcon::SetLightGone(bool BOOL) {
    auto* glow = light.get();
    if (glow == nullptr) {
        return;
    }
    glow->node().SetActive(!BOOL);
    // Growing applies only when the glow is shown: its node is active again by now and scales up
    // from zero over kGrowSeconds.
    if (!BOOL) {
        engine::NodeTweenOptions options;
        options.time = kGrowSeconds;
        engine::NodeTween::ScaleFrom(glow->node(), {0, 0, 0}, std::move(options));
    }
}

void LevelIcon::Dispose() {
    if (deleted()) {
        return;
    }
    if (auto* glow = light.get()) {
        glow->StopAnim();
    }
    DisplayObjectContainer::Dispose();
}
