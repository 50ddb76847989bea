#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"
#include "pages/FrontPage.h"

// The rules of the game in a sentence, with what a new player needs under it (the template's
// pictures and lines), Play, Menu and the shared switches; its first show may prompt for a rating or
// recommend another app.
class HelpPage : public FrontPage {
  public:
    // The sentence of the rules.
    static constexpr const char* kRules =
        "Getting rid of two blockswith the same cartoon animal by linking them with less than 3 lines";

    engine::Ref<Norvane::Core::Display::SimpleButton> PlayButtom;
    engine::Ref<Norvane::Core::Display::SimpleButton> MenuButtom;
    // One text of the guide: written in "font1" into its holder, with the scale and alignment given.
    struct GuideText {
        engine::Ref<Norvane::Core::Display::DisplayObjectContainer> holder;
        std::string text;
        float scale = 1;
        int align = 2;
    };

    // The pictures and lines under the sentence, moved with it, and the texts written on them.
    engine::Ref<Norvane::Core::Display::DisplayObject> Guide;
    std::vector<GuideText> GuideTexts;

    void OnInit(int PAGE_INDEX) override;
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;
    // Escape goes back to the menu, as Menu does; the switches' keys as on every front page.
    bool OnKey(engine::Key key) override;
};
