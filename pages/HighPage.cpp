/*
 * Shows the stored best score and connects the buttons around it. OnInit places the buttons and
 * reads the score once, so the digits keep that value until they are set again; OnShow registers
 * the handlers when ShowFront accepts the show.
 */
#include "pages/HighPage.h"

#include "core/display/ScreenAdaptation.h"
#include "core/events/EventHandlerFunction.h"
#include "services/GameData.h"

using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Events::EventHandlerFunction;

void HighPage::OnInit(int index) {
    InitFront(index);
    const float clip = ScreenAdaptation::clip_flash_height;
    for (Norvane::Core::Display::SimpleButton* button :
         {RankButtom.get(), PlayButtom.get(), MenuButtom.get()}) {
        if (button != nullptr) {
            addChild(button, false);
            // The buttons move by the whole clipped height, not by a third as on the help page: a
            // clip of 90 turns a y of 700 into 610.
            button->setY(button->y() - clip);
        }
    }
    if (GameScoreScript* digits = HighNum.get()) {
        digits->init();
        GameData& data = GameData::getInstance();
        // The score is looked up under the current score mode, so another mode shows its own best.
        digits->setNumber(data.getHighScore(data.scoreMode_Index));
    }
    if (HighTxt) {
        AddCaption(*HighTxt, "HighScore", ButtonCaptionOptions(1.2f));
    }
    AddCaptionAt(RankButtom.get(), "Ranking", ButtonCaptionOptions(1.0f));
    AddCaptionAt(PlayButtom.get(), "Play", ButtonCaptionOptions(1.0f));
    AddCaptionAt(MenuButtom.get(), "Menu", ButtonCaptionOptions(1.0f));
}

void HighPage::OnShow(std::shared_ptr<engine::ParamMap> Para) {
    if (!ShowFront("HighPage", std::move(Para))) {
        return;
    }
    Wire(RankButtom.get(), EventHandlerFunction::Of<&HighPage::Rank2Handle>(*this));
    Wire(PlayButtom.get(), EventHandlerFunction::Of<&FrontPage::PlayHandle>(*this));
    Wire(MenuButtom.get(), EventHandlerFunction::Of<&FrontPage::MenuHandle>(*this));
    DrawPrompt();
}

void HighPage::Rank2Handle() {
    PlayButtonSound();
    GameData::getInstance().ShowLeaderBoard();
}

bool HighPage::OnKey(engine::Key key) {
    // Escape is taken before the base class sees it; other keys are passed on to FrontPage.
    if (key == engine::Key::Escape) {
        MenuHandle();
        return true;
    }
    return FrontPage::OnKey(key);
}
