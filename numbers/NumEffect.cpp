/*
 * Ties an effect to its display and pushes the effect's number there; without a display, showing
 * it does nothing.
 */
#include "numbers/NumEffect.h"

#include "numbers/GameScoreScript.h"

void NumEffect::init(GameScoreScript& Target, int score, const engine::ParamMap& /*Value*/) {
    this->Target = &Target;
    this->score = score;
}

void NumEffect::reInit(int /*initScore*/) {}

void NumEffect::ShowScore() {
    if (GameScoreScript* display = Target.get()) {
        display->setNumber(score);
    }
}
