/*
 * Lays out the first page, wires its three buttons and grants the sign-in gems. OnInit runs the
 * shared front setup, then shifts the logo and buttons for the screen and fills the caption
 * holders. OnShow goes on to the handlers and the gems only if ShowFront returns true. Start uses
 * the PlayHandle of FrontPage, while Help and HighScore ask the stage for their pages.
 */
#include "pages/MenuPage.h"

#include <string>

#include "config/GameConfig.h"
#include "core/display/ScreenAdaptation.h"
#include "core/events/EventHandlerFunction.h"
#include "core/fonts/ImageText.h"
#include "engine/base/DesignSpace.h"
#include "pages/Stage.h"
#include "services/GameData.h"
#include "services/publicMethods.h"

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Fonts::ImageText;

namespace {

std::shared_ptr<engine::ParamMap> CaptionOptions() {
    return engine::ParamMap::Make({{ImageText::Fonts_OffY, -14.0f},
                                   {ImageText::Fonts_FontWidth, 24.0f},
                                   {ImageText::Fonts_SortLayer, engine::DesignSpace::kGroundLayer},
                                   {ImageText::Fonts_SortId, 1},
                                   {ImageText::Fonts_Align, ImageText::alignCenter}});
}

}  // namespace

void MenuPage::OnInit(int index) {
    InitFront(index);
    const float clip = ScreenAdaptation::clip_flash_height;
    if (Icon) {
        addChild(Icon.get(), false);
        // The logo shifts by half the clipped height and the buttons by a third: a clip of 60
        // changes their y by -30 and -20.
        Icon->setY(Icon->y() + -0.5f * clip);
    }
    for (SimpleButton* button : {PlayButton.get(), HelpButton.get(), HighButton.get()}) {
        if (button != nullptr) {
            addChildAdapte(button);
            button->setY(button->y() + clip / -3);
        }
    }
    const std::pair<DisplayObjectContainer*, const char*> captions[] = {
        {PlayTxt.get(), "Start"}, {HelpTxt.get(), "Help"}, {HighTxt.get(), "HighScore"}};
    for (const auto& [holder, text] : captions) {
        if (holder != nullptr) {
            AddCaption(*holder, text, CaptionOptions());
        }
    }
}

void MenuPage::OnShow(std::shared_ptr<engine::ParamMap> Para) {
    if (!ShowFront("MenuPage", std::move(Para))) {
        return;
    }
    Wire(PlayButton.get(), EventHandlerFunction::Of<&FrontPage::PlayHandle>(*this));
    Wire(HelpButton.get(), EventHandlerFunction::Of<&MenuPage::HelpHandle>(*this));
    Wire(HighButton.get(), EventHandlerFunction::Of<&MenuPage::HighHandle>(*this));
    if (!GameData::getInstance().LogSign) {
        GrantSignInGems();
    }
    // This test is outside the sign-in branch, so the warning appears on later shows of the page
    // as well.
    if (publicMethods::PreferencesMemoryOnly()) {
        ShowTip("font1", "PROGRESS NOT SAVED THIS RUN");
    }
}

void MenuPage::GrantSignInGems() {
    GameData& data = GameData::getInstance();
    GameConfig::GEMNUM += GameConfig::SIGNINGEMNUM;
    data.SaveGemNum(true);
    // OnShow tests this flag, so showing the page again grants nothing more while it stays true.
    data.LogSign = true;
    data.ShowWindows("Sign In",
                     "Today'is First Login,Got " + std::to_string(GameConfig::SIGNINGEMNUM) + " Gems!!");
}

void MenuPage::HelpHandle() {
    PlayButtonSound();
    // Without a stage the click is still heard, but the page stays.
    if (Stage* stage = GameStageOf()) {
        stage->GoToPage(GameConfig::HELP_INDEX);
    }
}

void MenuPage::HighHandle() {
    PlayButtonSound();
    if (Stage* stage = GameStageOf()) {
        stage->GoToPage(GameConfig::HIGH_INDEX);
    }
}
