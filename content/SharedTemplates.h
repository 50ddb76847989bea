#pragma once

#include "core/fonts/ImageText.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"

namespace content {

// The templates the stage hands out to every part of the game.
class SharedTemplates {
  public:
    // An empty node, for a new behaviour to be added to.
    static const engine::Prefab<engine::Node>& emptyObject();
    // A caption wired with both bitmap fonts.
    static const engine::Prefab<Norvane::Core::Fonts::ImageText>& imageText();
};

}  // namespace content
