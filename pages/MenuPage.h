#pragma once

#include <memory>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"
#include "pages/FrontPage.h"

// The first page: the game's logo, Start, Help and HighScore, the shared switches, and the daily
// sign-in gems on the first show of each sign-in period.
class MenuPage : public FrontPage {
  public:
    engine::Ref<Norvane::Core::Display::SimpleButton> PlayButton;
    // The holders of the three buttons' captions.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> PlayTxt;
    engine::Ref<Norvane::Core::Display::SimpleButton> HelpButton;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> HelpTxt;
    engine::Ref<Norvane::Core::Display::SimpleButton> HighButton;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> HighTxt;
    // The game's logo.
    engine::Ref<Norvane::Core::Display::DisplayObject> Icon;

    void OnInit(int PAGE_INDEX) override;
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;

    void HelpHandle();
    void HighHandle();

  private:
    void GrantSignInGems();
};
