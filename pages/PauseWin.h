#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/Ref.h"
#include "pages/InterstitialWindow.h"

class FlowAds;
// The window of a paused game: a message and the buttons to resume and to go back to the menu. Its
// closing hands the button's name ("Resume" or "Menu") to the game page's "PauseWinCloseHandle".
class PauseWin : public InterstitialWindow {
  public:
    // Editor data.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> Msg;
    engine::Ref<Norvane::Core::Display::SimpleButton> Resume;
    engine::Ref<Norvane::Core::Display::SimpleButton> Menu;

    engine::Ref<Norvane::Core::Fonts::ImageText> ResumeFont;
    engine::Ref<Norvane::Core::Fonts::ImageText> MenuFont;

    void init();
    void WindowsOut(const std::string& Type) override;
    // Escape stands for the resume button.
    bool OnKey(engine::Key key) override;

    void ResumeHandle();
    void MenuHandle();
    // The more-games page; no button of the window calls it.
    void MoreHandle();
    // Takes the floating promotion icon away with the window.
    void Dispose() override;

  protected:
    void ArmButtons() override;
    void AfterButtonsShown() override;

  private:
    FlowAds* StageFlowAds() const;
};
