#pragma once

#include <string>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/MovieClip.h"
#include "core/display/SimpleButton.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Prefab.h"

namespace engine {
class AtlasCatalog;
}  // namespace engine

namespace content {

// The pieces of the showcase scene as the editor would hold them, each sized from its baked picture
// (one frame of a strip): the background, the tiles and their selected look, the digit sets, the
// heart and burst strips as looping clips, and a caption button whose picture clip shows its pressed
// frame. A picture the assets lack is reported when its template is made and drawn as nothing.
class ShowcaseTemplates {
  public:
    static constexpr int kTileKinds = 21;
    static constexpr int kDigitSetCount = 3;
    static constexpr int kDigits = 10;

    // The catalog must outlive the templates.
    explicit ShowcaseTemplates(const engine::AtlasCatalog& catalog) : catalog_(catalog) {}

    engine::Prefab<Norvane::Core::Display::DisplayObject> background() const;
    // A tile of one kind, pressable; a container, so that its selected look can lie on it.
    engine::Prefab<Norvane::Core::Display::DisplayObjectContainer> tile(int kind) const;
    engine::Prefab<Norvane::Core::Display::DisplayObject> tileSelected() const;
    // A digit of the score (set 0), gem (1) or plain (2) digits.
    engine::Prefab<Norvane::Core::Display::DisplayObject> digit(int set, int value) const;
    // Strips laid out as clips that loop at their own pace; they wait for play().
    engine::Prefab<Norvane::Core::Display::MovieClip> heart() const;
    engine::Prefab<Norvane::Core::Display::MovieClip> burst() const;
    // The wide play button, without its caption (the game writes it over the button).
    engine::Prefab<Norvane::Core::Display::SimpleButton> playButton() const;

  private:
    // One frame of a region, in world units, and the region's strip layout.
    struct Art {
        std::string atlas;
        engine::Vec2 frame;
        int columns = 1;
        int rows = 1;
    };
    Art ArtOf(const std::string& region) const;
    engine::Prefab<Norvane::Core::Display::DisplayObject> Picture(const std::string& region,
                                                                  const char* layer, int order) const;
    engine::Prefab<Norvane::Core::Display::MovieClip> Strip(const std::string& region,
                                                            float secondsPerFrame) const;

    const engine::AtlasCatalog& catalog_;
};

}  // namespace content
