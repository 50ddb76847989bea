#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "engine/scene/Ref.h"
#include "pages/GameWindow.h"

// The notice that no pair can be linked. It closes by itself a moment after it is in place and hands
// over to the game page's "CloseNoMore", which reshuffles the board.
class NoMoreLink : public GameWindow {
  public:
    // How long the notice stays once in place, seconds.
    static constexpr float kStayTime = 0.8f;

    // Editor data.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> NoMoreTxt;

    void Init();
    void WindowsIn(const std::string& para) override;
    void WindowsOut(const std::string& Type) override;
};
