#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "numbers/Num.h"
#include "numbers/NumEffect.h"

// A number drawn from digit pictures: a row of `wei` digit places laid out around the display's node
// (world units), the units place first. It shows a number at once, or changes it through its effect,
// made from `Effect_Link` on first use: counting up (ChangeTweenNum) or a pulse (SaleTweenNum).
class GameScoreScript : public engine::Behaviour {
  public:
    // Editor data: the digit place, the change effect, the digit set and the layout.
    engine::Prefab<Num> num;
    engine::Prefab<NumEffect> Effect_Link;
    std::string Name;
    int wei = 0;
    std::string SortName;
    int SortId = 0;
    // Every place is shown, with leading zeros.
    bool showAll = false;
    // "left", "right" or "center": where the display's node is in the row.
    std::string align = "center";
    // Distance between places, world units.
    float numWidth = 0.5f;
    // Scale of each digit picture.
    float Sale = 1;

    // The digit places, the units first.
    std::vector<engine::Ref<Num>> NumList;
    int currentScore = 0;
    engine::Ref<NumEffect> NumTween;

    GameScoreScript() = default;

    // Makes the digit places and shows currentScore.
    void init();
    void setNumber(int score);
    // Restarts at a number: at once without an effect, through a counting effect, not at all through
    // a pulsing one.
    void ReInit(int InitScore);
    // Changes through the effect. With a ChangeTweenNum `score` is the amount to add (options:
    // "addNum", "delay", and on the first change "callback", "updateCallback", "callbackTarget");
    // with a SaleTweenNum it is the new number ("SaleDelay" on the first change). Value may be null.
    void TweenToNumber(int score, std::shared_ptr<engine::ParamMap> Value);
    // World x offset of place p when weiNum places are laid out.
    float getpositionX(int p, int weiNum) const;
    // Disposes the effect and destroys the node.
    void Dispose();

  private:
    void MakeEffect(const engine::ParamMap& Value);
    // Places 0 to shown - 1 around the display's node.
    void LayOut(int shown);
};
