#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/MultipleView.h"
#include "engine/scene/Ref.h"

class Stage;

// A point of a level map: one level, drawn on the unlocked or the locked background. The level is set
// in the template; the point shows it when it starts.
class SelectPointBase : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    // The level this point stands for, counted from 1.
    int levelId = 0;
    // Editor data: view 1 is the unlocked background, view 0 the locked one.
    engine::Ref<Norvane::Core::Display::MultipleView> BackGrooud_Obj;
    std::string Name = "Point";

    SelectPointBase() = default;

    // Stores the level and shows the background of its unlock state.
    virtual void init(int levelid);
    // Disposes the point with everything on it and destroys its node.
    void Dispose() override;

  protected:
    void Start() override;

    // The stage of the page the point is on: that of the nearest display object up the node chain that
    // has one (the point itself sits in a page template, outside the display list). Null when none.
    Stage* StageOfPage() const;
};
