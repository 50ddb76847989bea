#pragma once

#include <string>

#include "core/display/DisplayObject.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"

class GameScoreScript;

// The way a number display changes its number: a display object beside the display that drives the
// number `score` shown on it. The subclasses tell themselves apart by `Name`.
class NumEffect : public Norvane::Core::Display::DisplayObject {
  public:
    engine::Ref<GameScoreScript> Target;
    int score = 0;
    std::string Name = "NumEffect";

    virtual void init(GameScoreScript& Target, int score, const engine::ParamMap& Value);
    // A change asked for by the display; what its "Score" means is the subclass's.
    virtual void Change(const engine::ParamMap& Value) = 0;
    void reInit() { score = 0; }
    // Restart at a number; the base keeps its number.
    virtual void reInit(int initScore);
    // Shows `score` on the display at once.
    void ShowScore();

  protected:
    NumEffect() = default;
};
