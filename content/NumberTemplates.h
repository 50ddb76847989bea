#pragma once

#include <string>
#include <utility>

#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "game/GameTimer.h"
#include "numbers/GameScoreScript.h"
#include "numbers/Num.h"
#include "numbers/NumEffect.h"

namespace content {

// The templates of the number displays and the time bar, drawn with the baked digit, panel and
// effect art.
class NumberTemplates {
  public:
    // The sorting layer of the digit pictures unless a display puts them on another.
    static constexpr const char* kDigitLayer = engine::DesignSpace::kUiLayer;
    static constexpr const char* kBarLayer = engine::DesignSpace::kGroundLayer;

    // How the editor sets up one number display.
    struct Style {
        Style(std::string Name, int wei, float numWidth = 0.5f, float Sale = 1)
            : Name(std::move(Name)), wei(wei), numWidth(numWidth), Sale(Sale) {}

        // The digit set: "ScoreNum", "GemNum" or "BlankNum".
        std::string Name;
        int wei;
        // Distance between places, world units.
        float numWidth;
        float Sale;
        bool showAll = false;
        std::string align = "center";
        std::string SortName;
        int SortId = 0;
    };

    // A digit place holding the three digit sets.
    static const engine::Prefab<Num>& num();
    static const engine::Prefab<NumEffect>& ChangeTweenNum_link();
    static const engine::Prefab<NumEffect>& SaleTweenNum_link();
    // A number display of the style that changes through the effect.
    static engine::Prefab<GameScoreScript> display(const std::string& name, const Style& style,
                                                   const engine::Prefab<NumEffect>& effect);
    // The game page's score, which counts up, and its gem count, which pulses.
    static const engine::Prefab<GameScoreScript>& Score_num();
    static const engine::Prefab<GameScoreScript>& Gem_num();
    // The time bar: its trough, the fill (left edge on the bar's origin) and the heart strip.
    static const engine::Prefab<GameTimer>& gameTimer();
};

}  // namespace content
