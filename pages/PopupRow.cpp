/*
 * Gives popup rows their shared behaviour: choosing a piece of art by title_id, placing it, and
 * passing a button press to the popup. A button row reports its press only while Popup_Root is
 * set, which the popup does before calling init.
 */
#include "pages/PopupRow.h"

#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "engine/base/Log.h"
#include "pages/Popup.h"

using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;

void PopupRow::PlaceArt(const ArtList& list, int title_id, float drop) {
    if (title_id < 0 || title_id >= static_cast<int>(list.size())) {
        engine::Log::Warning("popup row has no art " + std::to_string(title_id));
        return;
    }
    engine::Node& art = list[static_cast<std::size_t>(title_id)].Instantiate(node().scene(), &node());
    const engine::Vec3 at = node().position();
    art.setPosition({at.x + kArtOffsetX, at.y - drop, at.z});
}

int PopupRow::TitleId(const std::shared_ptr<engine::ParamMap>& para) {
    // Missing options and a title_id that is absent or not a number both select art 0.
    if (!para) {
        return 0;
    }
    return static_cast<int>(para->Get("title_id").AsNumber().value_or(0));
}

void PopupButtonRow::init(std::shared_ptr<engine::ParamMap> para) {
    if (para) {
        ButtonName = para->Get("ButtonName").AsString().value_or("");
    }
    // The cast comes before the division, so a row 50 high drops its art by 0.25 instead of 0.
    PlaceArt(title, TitleId(para), static_cast<float>(rowHeight) / 200);
    if (ButtonBG) {
        ButtonBG->addEventListener(MouseEvent::MOUSE_UP,
                                   EventHandlerFunction::Of<&PopupButtonRow::ButtonHandle>(*this));
    } else {
        engine::Log::Warning("popup button row has no button");
    }
}

void PopupButtonRow::ButtonHandle() {
    if (Popup* root = Popup_Root.get()) {
        root->DoButtonHandle(ButtonName);
    }
}

void PopupButtonRow::Dispose() {
    // The link is cut first, so a press that still arrives during disposal does nothing.
    Popup_Root = nullptr;
    PopupRow::Dispose();
}
