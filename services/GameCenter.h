#pragma once

#include "engine/scene/Behaviour.h"

// The iPhone's leaderboard service on a node of the bridge. This build has no platform calls behind
// it: its presence alone lets the iPhone bridge mark scores for submission.
class GameCenter : public engine::Behaviour {};
