#pragma once

#include <memory>
#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/events/EventHandlerFunction.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"
#include "pages/PageInterface.h"
#include "tween/TweenButton.h"

// What the menu, help and high-score pages share: the music and sound switches with their "off"
// marks, the feedback and ranking buttons, the button sound every handler starts with, and the
// captions written in bitmap text.
class FrontPage : public PageInterface {
  public:
    // The music switch and its mark, shown while music is off.
    engine::Ref<Norvane::Core::Display::TweenButton> MusicBtn;
    engine::Ref<engine::Node> MusicX;
    // The sound switch and its mark, shown while sound is off.
    engine::Ref<Norvane::Core::Display::TweenButton> SoundBtn;
    engine::Ref<engine::Node> SoundX;
    // Hidden unless the online configuration asks for it.
    engine::Ref<Norvane::Core::Display::TweenButton> FeedBackBtn;
    engine::Ref<Norvane::Core::Display::TweenButton> RankBtn;
    // The holders of the feedback and ranking buttons' captions, on the buttons.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> FeedBackTxt;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> RankTxt;

    // Flip the player's switch, show its mark, and mute or un-mute its player.
    void MusicBtnHandle();
    void SoundBtnHandle();
    void RankHandle();
    // Forward to the game page; back to the menu.
    void PlayHandle();
    void MenuHandle();
    // The button sound, then the platform's page of more games.
    void MoreHandle();

    // M and S flip the switches, as their buttons do.
    bool OnKey(engine::Key key) override;

    // Drops the page's own listeners, then disposes it as every page.
    void Dispose() override;

  protected:
    // The start every front page's OnInit shares: the index and root, the marks, the feedback
    // button's visibility and the four shared buttons.
    void InitFront(int index);
    // The start of every front page's OnShow: false when the page was shown before; else it takes its
    // name, becomes the page the screen adaptation draws for, wires the four shared buttons and shows
    // the floating promotion icon.
    bool ShowFront(const char* name, std::shared_ptr<engine::ParamMap> Para);
    // The handler runs when the button is released.
    static void Wire(Norvane::Core::Display::SimpleButton* button,
                     const Norvane::Core::Events::EventHandlerFunction& handler);
    // A caption on the holder's origin, "font2" unless named; null (logged) without a stage or font.
    Norvane::Core::Fonts::ImageText* AddCaption(Norvane::Core::Display::DisplayObjectContainer& holder,
                                                const std::string& text,
                                                std::shared_ptr<engine::ParamMap> options,
                                                const char* fontName = "font2");
    // A caption on the page at the place of one of its children.
    Norvane::Core::Fonts::ImageText* AddCaptionAt(const Norvane::Core::Display::DisplayObject* at,
                                                  const std::string& text,
                                                  std::shared_ptr<engine::ParamMap> options);
    // The caption options the help and high-score pages use for their buttons.
    static std::shared_ptr<engine::ParamMap> ButtonCaptionOptions(float scale);

  private:
    void ShowMarks();
};
