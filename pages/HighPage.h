#pragma once

#include <memory>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"
#include "numbers/GameScoreScript.h"
#include "pages/FrontPage.h"

// The best score of the current score mode, Ranking, Play, Menu and the shared switches; its first
// show may prompt for a rating or recommend another app.
class HighPage : public FrontPage {
  public:
    engine::Ref<Norvane::Core::Display::SimpleButton> RankButtom;
    engine::Ref<Norvane::Core::Display::SimpleButton> PlayButtom;
    engine::Ref<Norvane::Core::Display::SimpleButton> MenuButtom;
    // The digits of the best score, under their heading's holder.
    engine::Ref<GameScoreScript> HighNum;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> HighTxt;

    void OnInit(int PAGE_INDEX) override;
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;
    // Escape goes back to the menu, as Menu does; the switches' keys as on every front page.
    bool OnKey(engine::Key key) override;

    void Rank2Handle();
};
