#pragma once

#include <memory>

#include "core/display/AdapteInterface.h"
#include "engine/scene/ParamMap.h"

namespace Norvane::Core::Display {

// The role of a page as the framework sees it: the root of the display objects on it, shown by the
// page manager through its three page operations, and drawing immediate-mode lines after the camera
// when the screen adaptation asks. The game's pages implement it.
class IPage : public AdapteInterface {
  public:
    virtual void OnInit(int PAGE_INDEX) = 0;
    virtual void OnShow(std::shared_ptr<engine::ParamMap> Para) = 0;
    virtual void GLdraw() = 0;
};

}  // namespace Norvane::Core::Display
