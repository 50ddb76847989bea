#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "engine/scene/Ref.h"
#include "numbers/GameScoreScript.h"
#include "pages/GameWindow.h"

// The notice of the level about to start: "Level" and its number. It closes by itself a moment after
// it is in place and hands over to the game page's "LevelTipCloseHandle", which starts the level.
class LevelTipScript : public GameWindow {
  public:
    // How long the tip stays once in place, seconds.
    static constexpr float kStayTime = 1.2f;

    // Editor data.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> levelTxt;
    engine::Ref<GameScoreScript> LevelNum;

    void Init(int Num);
    void WindowsIn(const std::string& para) override;
    void WindowsOut(const std::string& Type) override;
    void Dispose() override;
};
