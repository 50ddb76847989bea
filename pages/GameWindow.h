#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/events/EventHandlerFunction.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Variant.h"
#include "pages/WindowsBase.h"

class GameScoreScript;
class PageInterface;

// What the game page's windows share: bitmap-text labels cloned from the stage's "Font" template,
// captions over their buttons, the button sound, the move by the screen's vertical clip, and the
// hand-over to the game page, which they reach only by named messages to their display root's node.
class GameWindow : public WindowsBase {
  protected:
    // A centred label on one of the window's text holders, under the button captions.
    static std::shared_ptr<engine::ParamMap> HolderLabelOptions();
    // The same for a message that wraps in rows of 400 units, 50 apart.
    static std::shared_ptr<engine::ParamMap> MessageLabelOptions();
    // A window's heading: the holder label drawn larger.
    static std::shared_ptr<engine::ParamMap> TitleLabelOptions();
    // The small, enlarged text of the notices that close by themselves.
    static std::shared_ptr<engine::ParamMap> NoticeLabelOptions(int align);

    // A "font2" label added to holder at its origin; null (logged) without holder or font template.
    Norvane::Core::Fonts::ImageText* AddLabel(Norvane::Core::Display::DisplayObjectContainer* holder,
                                              const std::string& text,
                                              std::shared_ptr<engine::ParamMap> options);
    // A caption of the window laid out at the button's place.
    Norvane::Core::Fonts::ImageText* AddCaption(const Norvane::Core::Display::SimpleButton* button,
                                                const std::string& text);
    // Template children become the window's children where the template put them.
    void AddInPlace(std::initializer_list<Norvane::Core::Display::DisplayObject*> children);
    static void ShowNumber(GameScoreScript* display, int number);
    // The handler runs when the button is released.
    static void Arm(Norvane::Core::Display::SimpleButton* button,
                    const Norvane::Core::Events::EventHandlerFunction& handler);
    void PlayButtonSound();
    // The page operation of that name on the display root, with its one parameter.
    void HandToPage(std::string_view operation, const engine::Variant& param = {});
    // The display root as a page of the game; null when the window is on none.
    PageInterface* RootPage() const;
    // A recommendation prompt (six chances in ten) or a rate prompt on the root page.
    void DrawPrompt();
    // Closes the window with "test" after a wait, unless it is gone by then.
    void HideAfter(float seconds);
};
