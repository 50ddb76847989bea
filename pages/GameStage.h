#pragma once

#include "pages/Stage.h"

// The stage of the game's scene: it runs the start-up sequence when its node starts.
class GameStage : public Stage {
  public:
    using Stage::Stage;

  protected:
    void Start() override;
};
