#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Finger.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class GameStage;
class MainPage;
class PageInterface;

// Walks the game through a list of steps, each bringing it into one state worth a picture, and asks
// for the frame drawn in that state to be captured as "NN-name.png" (NN the step's place in the list,
// from 01). A step reaches its state through its actions, run one after another, each polled once a
// frame until it is done; the finger's touches go out one a frame before the next action runs. After
// the capture the step's leaving actions undo what would stand in the next step's way (a window left
// open, a hammer held). A step that does not get through in kStepTimeoutFrames frames is given
// up with a log line, and the tour goes on with the next one. The bound counts frames, not game time,
// so that a run that stands paused (its window without the focus) still ends.
class Tour final : public engine::Behaviour {
  public:
    enum class Progress {
        Waiting,
        Done,
    };
    using Action = std::function<Progress(Tour&)>;
    struct Step {
        std::string name;
        std::vector<Action> reach;
        std::vector<Action> leave;
    };

    // 60 s of frames at 60 frames a second.
    static constexpr std::int64_t kStepTimeoutFrames = 3600;

    // `requestCapture` asks the window to keep the frame being drawn.
    Tour(GameStage& stage, std::vector<Step> steps, std::function<void()> requestCapture);

    // The file name of the picture of the frame just drawn, handed out once; nothing in other frames.
    std::optional<std::string> TakeCapture();
    bool finished() const { return current_ >= steps_.size(); }
    // Steps given up because they did not reach their state in time.
    int failed() const { return failed_; }

    // What the actions work with.
    GameStage* stage() const { return stage_.get(); }
    PageInterface* page() const;
    MainPage* game() const;
    Finger& finger() { return finger_; }

  protected:
    void Update() override;

  private:
    // Runs the actions of the current phase from the next one on; true when all are done.
    bool RunActions();
    std::string PictureName() const;
    void NextStep();

    engine::Ref<GameStage> stage_;
    std::vector<Step> steps_;
    std::function<void()> requestCapture_;
    Finger finger_;
    std::size_t current_ = 0;
    std::size_t action_ = 0;
    bool leaving_ = false;
    std::int64_t stepStartedAt_ = 0;
    std::optional<std::string> captured_;
    int failed_ = 0;
};
