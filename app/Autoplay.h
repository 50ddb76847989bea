#pragma once

#include "app/Finger.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class GameStage;
class MainPage;
class Tile;

// A bot that plays through the real input path, as a finger would: pointer presses at the screen
// positions of tiles and buttons, one gesture every `delay` seconds of game time. On the game page it
// touches the page's hint pair, or the pair the page's own search finds when the hint pair is gone
// (after a hammer). A fixed policy exercises every rule: every 10th pair it first touches a tile of
// another kind; every 8th it uses the hint tool when it has a gem; every 12th it drags the hammer onto
// the pair's first tile when it has a gem; every 20th it presses the reshuffle when it has the gems.
// It presses the windows' buttons to go on, and the menu's PLAY to start a new run after a game over.
class Autoplay final : public engine::Behaviour {
  public:
    static constexpr float kDefaultDelaySeconds = 0.7f;

    Autoplay(GameStage& stage, float delaySeconds) : stage_(&stage), delay_(delaySeconds) {}

    // Pairs played so far (each pair counts once, whatever the policy did with it).
    int pairs() const { return pairs_; }

  protected:
    void Update() override;

  private:
    // What the bot does with the next pair, one gesture after another.
    enum class Plan { None, TouchFirst, TouchSecond };

    void Act();
    void PlayOn(MainPage& page);
    bool PressWindowButton(MainPage& page);
    void StartPair(MainPage& page);
    Tile* TileOfCell(MainPage& page, int x, int y) const;
    Tile* TileOfAnotherKind(MainPage& page, const Tile& tile) const;

    engine::Ref<GameStage> stage_;
    float delay_;
    float nextActionAt_ = 0;
    Finger finger_;
    int pairs_ = 0;
    Plan plan_ = Plan::None;
    engine::Ref<Tile> first_;
    engine::Ref<Tile> second_;
};
