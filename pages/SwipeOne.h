#pragma once

#include "engine/scene/Behaviour.h"

// Marks the root of a page template of a swipe container; the page's content is its children.
class SwipeOne : public engine::Behaviour {};
