#pragma once

#include "core/display/DisplayObjectContainer.h"
#include "core/display/MovieClip.h"
#include "engine/base/DesignSpace.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/Tile.h"

class MainPage;

// The hammer tool on its button: pressed, it pays for the hammer and puts a hammer clip under the
// pointer; dragged, the clip follows the pointer; released over a tile, it strikes and the page removes
// that tile with a partner of its kind once the strike has played; released elsewhere, the gem comes
// back. The keys take the same hammer, hold it over the board cursor's cell and drop it there.
class HammerScript : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    static constexpr const char* kToolName = "Humber";
    static constexpr const char* kClipLayer = engine::DesignSpace::kGroundLayer;
    static constexpr int kClipOrder = 8;
    static constexpr int kClipFrames = 6;
    // The clip is held this far left of and above the pointer, design units.
    static constexpr float kGripX = 18;
    static constexpr float kGripY = 10;

    // Editor data: the hammer clip.
    engine::Prefab<Norvane::Core::Display::MovieClip> HammerSelect_link;
    engine::Ref<Norvane::Core::Display::MovieClip> HammerSelectObj;
    engine::Ref<Tile> tmpTile;

    HammerScript() = default;

    void CreateHammer();
    // The strike has played: the clip goes and the struck tile is removed with its partner.
    void DoRemoveHammer();
    void Dispose() override;

    void HammerDown();
    void HammerDrag();
    void HammerUp();

    // A hammer is held and not yet striking: it can be dropped or put back.
    bool holding() const;
    // Takes the hammer as pressing the button does (the page admits and pays for it) and holds it
    // over a display object instead of under the pointer.
    void PickUpOver(const Norvane::Core::Display::DisplayObject& target);
    // Holds a held hammer over a display object.
    void HoldOver(const Norvane::Core::Display::DisplayObject& target);
    // Lets a held hammer go over a tile, as a release over it does: it strikes the tile, or without
    // one the gem comes back.
    void DropOn(Tile* target);

  protected:
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

  private:
    MainPage* Page() const;
    // The page admits and pays for the hammer; the clip is made under the pointer.
    bool TakeHammer();
    void HoldAtPointer();
    void DropClip();
};
