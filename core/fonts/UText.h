#pragma once

#include "core/display/DisplayObject.h"

namespace Norvane::Core::Fonts {

// A plain display object that holds a caption's place.
class UText : public Display::DisplayObject {
  public:
    UText() = default;
};

}  // namespace Norvane::Core::Fonts
