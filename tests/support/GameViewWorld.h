#pragma once

#include <string>
#include <vector>

#include "content/NumberTemplates.h"
#include "content/StageTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "numbers/GameScoreScript.h"
#include "tests/support/HeadlessWorld.h"

namespace boardgametest {

// One digit place as the screen shows it: the digit whose picture sits on the place (-1 for none) and
// the place's x offset from the display, world units.
struct ShownPlace {
    int digit = -1;
    float offset = 0;
};

// A headless world with the game's sorting layers, for the views of the game page; it makes number
// displays from the real templates at a point off the origin.
class GameViewWorld {
  public:
    static constexpr float kDisplayX = 1;
    static constexpr float kDisplayY = 2;

    explicit GameViewWorld(double frameDelta = 1.0 / 64.0) : world(480, 800, frameDelta) {
        content::StageTemplates::SetSortingLayers(world.scene);
    }

    GameScoreScript& Make(
        const content::NumberTemplates::Style& style,
        const engine::Prefab<NumEffect>& effect = content::NumberTemplates::ChangeTweenNum_link()) {
        return Place(content::NumberTemplates::display("Display", style, effect));
    }

    GameScoreScript& Place(const engine::Prefab<GameScoreScript>& prefab) {
        GameScoreScript& display = prefab.Instantiate(world.scene);
        display.node().setPosition({kDisplayX, kDisplayY, 0});
        display.init();
        return display;
    }

    // The places units first, read from where their pictures are.
    static std::vector<ShownPlace> Screen(const GameScoreScript& display) {
        std::vector<ShownPlace> places;
        for (const engine::Ref<Num>& place : display.NumList) {
            ShownPlace seen;
            const engine::Vec3 at = place->node().position();
            for (int digit = 0; digit < static_cast<int>(place->NumberArray.size()); ++digit) {
                const engine::Vec3 picture = place->NumberArray[static_cast<std::size_t>(digit)]->position();
                // Hidden pictures move with their place, far below the screen.
                if (picture.y > Num::kHiddenY / 2) {
                    continue;
                }
                // Two pictures on one place would be a stale digit.
                seen.digit = seen.digit == -1 && picture.x == at.x && picture.y == at.y ? digit : -2;
            }
            seen.offset = at.x - display.node().position().x;
            places.push_back(seen);
        }
        return places;
    }

    // The digits on screen, units first, and the offsets of the places that show one.
    static std::vector<int> Digits(const GameScoreScript& display) {
        std::vector<int> digits;
        for (const ShownPlace& place : Screen(display)) {
            digits.push_back(place.digit);
        }
        return digits;
    }
    static std::vector<float> Offsets(const GameScoreScript& display) {
        std::vector<float> offsets;
        for (const ShownPlace& place : Screen(display)) {
            if (place.digit >= 0) {
                offsets.push_back(place.offset);
            }
        }
        return offsets;
    }

    HeadlessWorld world;
};

}  // namespace boardgametest
