/*
 * Builds the rules page and connects its two buttons. OnInit creates the holder for the sentence,
 * then raises the guide and the buttons by one common offset and writes their texts. OnShow
 * registers the handlers and draws the prompt, but only after ShowFront has accepted the show.
 * Play and Menu run the handlers inherited from FrontPage.
 */
#include "pages/HelpPage.h"

#include "core/display/ScreenAdaptation.h"
#include "core/events/EventHandlerFunction.h"
#include "core/fonts/ImageText.h"
#include "engine/base/DesignSpace.h"
#include "engine/scene/Node.h"
#include "pages/Stage.h"

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Fonts::ImageText;

void HelpPage::OnInit(int index) {
    InitFront(index);
    // Negative, so adding it reduces y: a clipped height of 90 gives -30, which puts the sentence
    // at 170 instead of 200 and moves the guide and buttons by the same 30 units.
    const float lift = ScreenAdaptation::clip_flash_height / -3;
    Stage* stage = GameStageOf();
    // Without a stage just the sentence is left out; the guide and buttons below are still set up.
    if (stage != nullptr) {
        engine::Node& node = stage->GetObject();
        node.setName("RulesTxt");
        auto& holder = node.AddComponent<DisplayObjectContainer>();
        addChild(&holder);
        holder.SetFlashPostion(engine::DesignSpace::kWidth / 2, lift + 200);
        AddCaption(holder, kRules,
                   engine::ParamMap::Make({{ImageText::Fonts_OffY, -20.0f},
                                           {ImageText::Fonts_FontWidth, 22.0f},
                                           {ImageText::Fonts_SortLayer, engine::DesignSpace::kWinLayer},
                                           {ImageText::Fonts_SortId, 1},
                                           {ImageText::Fonts_RowWidth, 400.0f},
                                           {ImageText::Fonts_RowHeight, 35.0f},
                                           {ImageText::Fonts_Align, ImageText::alignCenter}}));
    }
    // The guide under the sentence moves with it.
    if (Guide) {
        addChild(Guide.get(), false);
        Guide->setY(Guide->y() + lift);
    }
    // No offset is added to these holders here, so a text follows the guide only if its holder
    // lies under Guide. Lines without a holder are skipped.
    for (const GuideText& line : GuideTexts) {
        if (line.holder) {
            AddCaption(*line.holder, line.text,
                       engine::ParamMap::Make({{ImageText::Fonts_OffY, -12.5f},
                                               {ImageText::Fonts_SortLayer, engine::DesignSpace::kUiLayer},
                                               {ImageText::Fonts_SortId, 4},
                                               {ImageText::Fonts_Scale, line.scale},
                                               {ImageText::Fonts_Align, line.align}}),
                       "font1");
        }
    }
    for (Norvane::Core::Display::SimpleButton* button : {PlayButtom.get(), MenuButtom.get()}) {
        if (button != nullptr) {
            addChild(button, false);
            button->setY(button->y() + lift);
        }
    }
    // Written once the buttons have their final y, so that a caption placed from a button's
    // position lands on it.
    AddCaptionAt(PlayButtom.get(), "Play", ButtonCaptionOptions(1.0f));
    AddCaptionAt(MenuButtom.get(), "Menu", ButtonCaptionOptions(0.9f));
}

void HelpPage::OnShow(std::shared_ptr<engine::ParamMap> Para) {
    // A false result leaves before any handler is registered or prompt drawn.
    if (!ShowFront("HelpPage", std::move(Para))) {
        return;
    }
    Wire(PlayButtom.get(), EventHandlerFunction::Of<&FrontPage::PlayHandle>(*this));
    Wire(MenuButtom.get(), EventHandlerFunction::Of<&FrontPage::MenuHandle>(*this));
    DrawPrompt();
}

bool HelpPage::OnKey(engine::Key key) {
    if (key == engine::Key::Escape) {
        MenuHandle();
        return true;
    }
    return FrontPage::OnKey(key);
}
