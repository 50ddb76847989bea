/*
 * Shows one level of the map as locked or unlocked and lets a point find the stage of its page.
 */
#include "pages/SelectPointBase.h"

#include "engine/scene/Node.h"
#include "pages/Stage.h"
#include "services/LevelConfig.h"

using Norvane::Core::Display::DisplayObject;

void SelectPointBase::Start() {
    DisplayObjectContainer::Start();
    init(levelId);
}

void SelectPointBase::init(int levelid) {
    levelId = levelid;
    if (auto* background = BackGrooud_Obj.get()) {
        // With unlock_level 5, points 1 to 5 show view 1 and point 6 shows view 0.
        background->SetView(LevelConfig::unlock_level >= levelid ? 1 : 0);
    }
}

void SelectPointBase::Dispose() {
    if (deleted()) {
        return;
    }
    // The base class disposes the contents while the node still exists; the node goes last.
    DisplayObjectContainer::Dispose();
    node().Destroy();
}

Stage* SelectPointBase::StageOfPage() const {
    for (const engine::Node* at = &node(); at != nullptr; at = at->parent()) {
        for (DisplayObject* shown : at->GetComponents<DisplayObject>()) {
            if (auto* found = dynamic_cast<Stage*>(shown->stage())) {
                return found;
            }
        }
    }
    return nullptr;
}
