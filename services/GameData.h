#pragma once

#include <memory>

#include "services/GameBaseData.h"

// The process-wide player data store, with the build's fixed settings: one leaderboard, portrait
// screen, the Android platform and score uploads of the high-score mode.
class GameData : public GameBaseData {
  public:
    // The debug switch: wipes the preferences at start and grants test values. Off in the shipped game.
    inline static bool IsDebug = false;

    // The one instance, made on first use.
    static GameData& getInstance();

    // The fixed settings, then the level table, the unlock state and the screen facts.
    void InitAry(const engine::DeviceFacts& device) override;

    // Drops the instance; the next getInstance makes a fresh one (see RunState).
    static void DropInstance() { single.reset(); }

  private:
    inline static std::unique_ptr<GameData> single;
};
