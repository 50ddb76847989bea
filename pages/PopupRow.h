#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/display/SimpleButton.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

class Popup;

// One row of a popup: a display object of a fixed height that shows one piece of art from its list.
class PopupRow : public Norvane::Core::Display::DisplayObject {
  public:
    using ArtList = std::vector<engine::Prefab<engine::Node>>;

    // The art sits this far right of the row's origin (world units): the middle of the popup.
    static constexpr float kArtOffsetX = 1.1f;

    // The row's height in design units; named rowHeight so it does not hide DisplayObject::height().
    const int rowHeight;

    // Options: "title_id" (int, the art to show) and, for button rows, "ButtonName" (text).
    virtual void init(std::shared_ptr<engine::ParamMap> para) = 0;

  protected:
    explicit PopupRow(int height) : rowHeight(height) {}

    // How far below the row's origin (world units) a caption row centres its art.
    float CaptionDrop() const { return static_cast<float>((rowHeight / 3) * 4) / 200; }
    // Clones art number `title_id` of `list` under the row, `drop` world units below the row's origin;
    // an index outside the list is logged and shows nothing.
    void PlaceArt(const ArtList& list, int title_id, float drop);
    static int TitleId(const std::shared_ptr<engine::ParamMap>& para);
};

// A row with a button that closes its popup, reporting the row's button name.
class PopupButtonRow : public PopupRow {
  public:
    engine::Ref<Popup> Popup_Root;
    // Editor data: the pressable area and the captions.
    engine::Ref<Norvane::Core::Display::SimpleButton> ButtonBG;
    ArtList title;
    std::string ButtonName;

    void init(std::shared_ptr<engine::ParamMap> para) override;
    void ButtonHandle();
    void Dispose() override;

  protected:
    using PopupRow::PopupRow;
};
