#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/utils/Timer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "pages/GameWindow.h"
#include "pages/LoadView.h"

// A game window whose buttons stay hidden until it is in place. Some openings also ask the phone for
// an interstitial advertisement: the window then spins a loading view and reveals its buttons one
// second after it is in place, whether or not the phone ever answers, and asks once more as they
// appear.
class InterstitialWindow : public GameWindow {
  public:
    // Editor data.
    engine::Prefab<LoadView> loadView_link;

    engine::Ref<LoadView> loadView_object;
    engine::Ref<Norvane::Core::Utils::Timer> DelayTimer;
    bool showInter = false;

    static constexpr float kAdvertDelay = 1.0f;

    // In place: the buttons at once, or the advertisement and the delay.
    void WindowsIn(const std::string& para) override;
    // Ends the delay and the loading view, shows and arms the buttons.
    void ShowButtomHanle();
    void Dispose() override;

  protected:
    // Hides the buttons and captions until the reveal.
    void HideUntilShown(std::initializer_list<Norvane::Core::Display::DisplayObject*> pieces);
    // The interstitial draw: a draw of ten above `above` shows one and spins the loading view where
    // `spinnerPlace` lies (a hidden button's place, so that the spinner covers no figure), or at the
    // window's centre.
    void DrawInterstitial(int above, const Norvane::Core::Display::DisplayObject* spinnerPlace = nullptr);
    // Registers the buttons' handlers.
    virtual void ArmButtons() = 0;
    // What the reveal does after arming the buttons, before the second advertisement request.
    virtual void AfterButtonsShown() {}

  private:
    void DisposeDelay();

    std::vector<engine::Ref<Norvane::Core::Display::DisplayObject>> hiddenUntilShown_;
};
