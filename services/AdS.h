#pragma once

#include "engine/scene/Behaviour.h"

// The iPhone's advertisement view. This build shows no advertisements on the iPhone, so it holds
// nothing.
class AdS : public engine::Behaviour {};
