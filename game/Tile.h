#pragma once

#include <string_view>
#include <vector>

#include "core/display/anim/AnimScale.h"
#include "core/events/Event.h"
#include "core/utils/Timer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"
#include "game/Spline.h"

// The view of one board tile: the picture of its kind, a scale pulse while selected, touches reported
// to the game page, a curved flight to another cell during a reshuffle, and the burst that removes it.
//
// The tile reaches the game page, its display root, by named messages to the page's node: a single
// argument travels as itself, several as a ParamMap keyed by the operation's parameter names.
//   "selectTile"     the tile (a behaviour handle), when touched
//   "showExpAtPos"   {"xx", "yy", "Type"}: the tile's design position and Type, when its burst begins
//   "RemoveTile"     the tile's name, when it is disposed
//   "SufferComplete" {"Name", "tile"}: its new name and the tile, when a flight has landed
class Tile : public Norvane::Core::Display::Anim::AnimScale {
  public:
    // The length of the reshuffle flight, in seconds.
    static constexpr float kSufferTime = 0.6f;

    Tile() = default;

    // Editor data: the picture of each kind, index = kind.
    std::vector<engine::Prefab<engine::Node>> bgs;
    // Editor data: a highlight shown over the picture while the tile is selected (may be absent).
    engine::Ref<engine::Node> SelectedLook;
    // Editor data: the look of a tile the hint lights, in place of the selected look (may be absent).
    engine::Ref<engine::Node> HintLook;
    // The kind + 1 (1 to 21); 0 before SetType.
    int Type = 0;
    int tWidth = 0;
    int tHeight = 0;
    int xIndex = 0;
    int yIndex = 0;
    Spline spX;
    Spline spY;
    // The copy of the kind's picture this tile shows.
    engine::Ref<engine::Node> bg;
    // The tile is bursting: it ignores touches until it is disposed.
    bool removed = false;
    // The flight timer, present only while flying.
    engine::Ref<Norvane::Core::Utils::Timer> moving2;

    bool Selected() const { return _Selected; }
    // True starts the looping scale pulse, false stops it; writing the current value does nothing.
    void setSelected(bool value);
    // Whether the tile shows the hint's look rather than the selected look while it is selected; it
    // changes only how the tile looks.
    bool HintLit() const { return _hintLit; }
    void setHintLit(bool value);

    // A new tile of kind `type` in cell (Index_x, Index_y).
    void setPer(int type, int Index_x, int Index_y, int t_w, int t_h);
    // Shows the picture of kind type - 1 in place of the one shown before.
    void SetType(int type);

    // The reshuffle move: flies to design position (poX, poY) and cell (t_xIndex, t_yIndex).
    void SufferTo(float poX, float poY, int t_xIndex, int t_yIndex);
    // A flight along a curve with a random swing and turn. A time of 0.8 s or more is replaced by one
    // that grows with the distance, between 0.4 and 0.8 s; a random extra of up to a third is added.
    void MoveCandy(float beginX, float beginY, float endX, float endY, float time, int t_xIndex,
                   int t_yIndex);
    void OnMoveCandying(Norvane::Core::Events::Event& e);
    // Lands exactly on the target, upright at scale 1, renamed after its new cell, and tells the page.
    void OnMoveCandyComplete(Norvane::Core::Events::Event& e);

    // Starts the removal: no more touches; after `time` seconds (at the earliest the next frame) the
    // page shows the burst and the tile is disposed.
    void Bomb(float time);
    void WaitToDispose(float time);
    // Leaves the page's registry and removes the tile with everything on it.
    void Dispose() override;
    // The touch a pointer press on the tile makes (the board cursor's Enter makes the same): the page
    // hears of it unless the tile is being removed.
    void Touch();

  protected:
    void OnPointerDown() override;

  private:
    void SendToPage(std::string_view name, const engine::Variant& param);
    Norvane::Core::Events::DataEventHandlerFunction FlyingHandler();
    Norvane::Core::Events::DataEventHandlerFunction LandingHandler();

    // Shows the look that goes with the selected and hint-lit states.
    void ShowLook();

    bool _Selected = false;
    bool _hintLit = false;
};
