/*
 * Sets up and serves the controls that the front pages share. InitFront attaches the four buttons,
 * writes two captions and decides whether feedback is visible; ShowFront then adds the listeners,
 * once per page, and asks the stage for the promotion icon. The button handlers here play the
 * click first and then pass the work to the stage, to GameData or to the switches. The music and
 * sound handlers end in ShowMarks, so the marks follow the flags in GameData. Captions go through
 * AddCaption, which needs a stage.
 */
#include "pages/FrontPage.h"

#include "config/GameConfig.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "pages/FlowAds.h"
#include "pages/Stage.h"
#include "services/GameData.h"

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;
using Norvane::Core::Fonts::ImageText;

namespace {

// Where the floating promotion icon shows on the front pages, design units.
constexpr float kFlowAdsX = 70;
constexpr float kFlowAdsY = 50;

// Takes a null mark, so a page may leave either mark unset.
void ShowWhen(engine::Node* mark, bool shown) {
    if (mark != nullptr) {
        mark->SetActive(shown);
    }
}

}  // namespace

void FrontPage::InitFront(int index) {
    PageInterface::OnInit(index);
    ShowMarks();
    GameData& data = GameData::getInstance();
    // A debug build overrides the configured value here, before the test below, so the feedback
    // button stays visible in it.
    if (GameData::IsDebug) {
        data.InAdShow = 1;
    }
    // Unset buttons come through the casts as null and are skipped, so a page need not have all
    // four.
    for (DisplayObject* button :
         {static_cast<DisplayObject*>(MusicBtn.get()), static_cast<DisplayObject*>(SoundBtn.get()),
          static_cast<DisplayObject*>(FeedBackBtn.get()), static_cast<DisplayObject*>(RankBtn.get())}) {
        if (button != nullptr) {
            addChild(button, false);
        }
    }
    // After the adds, which show what they add.
    if (data.InAdShow == 0 && FeedBackBtn) {
        FeedBackBtn->node().SetActive(false);
    }
    // One option map serves both captions: each call gets a copy of the pointer, so it must not be
    // moved into the first.
    const auto options = engine::ParamMap::Make({{ImageText::Fonts_OffY, -12.0f},
                                                 {ImageText::Fonts_SortLayer, engine::DesignSpace::kUiLayer},
                                                 {ImageText::Fonts_SortId, 2},
                                                 {ImageText::Fonts_Scale, 0.7f},
                                                 {ImageText::Fonts_Align, ImageText::alignCenter}});
    if (FeedBackTxt) {
        AddCaption(*FeedBackTxt, "Feedback", options);
    }
    if (RankTxt) {
        AddCaption(*RankTxt, "Ranking", options);
    }
}

void FrontPage::Wire(SimpleButton* button, const EventHandlerFunction& handler) {
    if (button != nullptr) {
        button->addEventListener(MouseEvent::MOUSE_UP, handler);
    }
}

// The init flag lets the body run a single time. A second call returns false before any listener
// is added, which tells the derived page to skip its own first-time work too.
bool FrontPage::ShowFront(const char* name, std::shared_ptr<engine::ParamMap> Para) {
    if (init) {
        return false;
    }
    init = true;
    // Set early because AddCaptionAt puts PageName in its warning.
    PageName = name;
    PageInterface::OnShow(std::move(Para));
    Wire(MusicBtn.get(), EventHandlerFunction::Of<&FrontPage::MusicBtnHandle>(*this));
    Wire(SoundBtn.get(), EventHandlerFunction::Of<&FrontPage::SoundBtnHandle>(*this));
    Wire(FeedBackBtn.get(), EventHandlerFunction::Of<&PageInterface::FeedBackHandle>(*this));
    Wire(RankBtn.get(), EventHandlerFunction::Of<&FrontPage::RankHandle>(*this));
    Stage* stage = GameStageOf();
    // A missing stage and a stage without the icon object both end as null here, and the page
    // shows without the promotion.
    if (FlowAds* flowAds = stage != nullptr ? stage->FlowAdsObject() : nullptr) {
        flowAds->ShowFlowAds(kFlowAdsX, kFlowAdsY);
    }
    return true;
}

// The marks mean "off", hence the negation: with music true, MusicX is inactive. InitFront calls
// this for the starting state and the switch handlers call it after each flip.
void FrontPage::ShowMarks() {
    const GameData& data = GameData::getInstance();
    ShowWhen(MusicX.get(), !data.music);
    ShowWhen(SoundX.get(), !data.sound);
}

void FrontPage::MusicBtnHandle() {
    PlayButtonSound();
    // The flip has to come before ShowMarks, which reads the new flag; the other way round the
    // mark would show the old state.
    SwitchMusic();
    ShowMarks();
}

void FrontPage::SoundBtnHandle() {
    PlayButtonSound();
    SwitchSound();
    ShowMarks();
}

// Calls the same handlers as the buttons, so a key press also gives the click and updates the
// mark. True means the key was used; other keys return false.
bool FrontPage::OnKey(engine::Key key) {
    switch (key) {
        case engine::Key::M:
            MusicBtnHandle();
            return true;
        case engine::Key::S:
            SoundBtnHandle();
            return true;
        default:
            return false;
    }
}

void FrontPage::RankHandle() {
    PlayButtonSound();
    GameData::getInstance().ShowLeaderBoard();
}

void FrontPage::PlayHandle() {
    PlayButtonSound();
    // With no stage the press gives its sound and changes no page; MenuHandle does the same.
    if (Stage* stage = GameStageOf()) {
        stage->GoToPage(GameConfig::MAIN_INDEX);
    }
}

void FrontPage::MenuHandle() {
    PlayButtonSound();
    if (Stage* stage = GameStageOf()) {
        stage->BackToPage(GameConfig::MENU_INDEX);
    }
}

void FrontPage::MoreHandle() {
    PlayButtonSound();
    GameData::getInstance().ShowMoreGame();
}

void FrontPage::Dispose() {
    // Makes a repeated call harmless: once the page is deleted, neither the listeners nor the base
    // class are touched again.
    if (deleted()) {
        return;
    }
    clearEvents();
    PageInterface::Dispose();
}

// The result may be null, so a caller that goes on to use the caption must test it, as
// AddCaptionAt does.
ImageText* FrontPage::AddCaption(DisplayObjectContainer& holder, const std::string& text,
                                 std::shared_ptr<engine::ParamMap> options, const char* fontName) {
    Stage* stage = GameStageOf();
    return stage != nullptr ? stage->NewText(holder, fontName, text, std::move(options)) : nullptr;
}

ImageText* FrontPage::AddCaptionAt(const DisplayObject* at, const std::string& text,
                                   std::shared_ptr<engine::ParamMap> options) {
    if (at == nullptr) {
        engine::Log::Warning("FrontPage: " + PageName + " has no place for \"" + text + "\"");
        return nullptr;
    }
    // The caption becomes a child of the page, not of "at", so the x and y copied below must be in
    // the page's own coordinates.
    ImageText* caption = AddCaption(*this, text, std::move(options));
    // Glyphs are laid out at Init around the caption's own place, so the caption moves afterwards.
    if (caption != nullptr) {
        caption->SetFlashPostion(at->x(), at->y());
    }
    return caption;
}

// Builds a new map at each call, with only the scale left to the caller. Unlike the captions in
// InitFront, these sit on the window layer, 15 units off instead of 12, with a set glyph width.
std::shared_ptr<engine::ParamMap> FrontPage::ButtonCaptionOptions(float scale) {
    return engine::ParamMap::Make({{ImageText::Fonts_OffY, -15.0f},
                                   {ImageText::Fonts_FontWidth, 22.0f},
                                   {ImageText::Fonts_SortLayer, engine::DesignSpace::kWinLayer},
                                   {ImageText::Fonts_SortId, 2},
                                   {ImageText::Fonts_Scale, scale},
                                   {ImageText::Fonts_Align, ImageText::alignCenter}});
}
