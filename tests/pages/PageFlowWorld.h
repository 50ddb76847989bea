#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/display/ISoundPlayer.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "pages/GameStage.h"
#include "pages/PageInterface.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RecordingChannel.h"
#include "tests/support/TempFolder.h"

namespace pagestest {

// A page that writes its page operations to the world's journal, as "Name.Operation".
class RecordingPage : public PageInterface {
  public:
    void OnInit(int index) override;
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;
    void Dispose() override;

    std::shared_ptr<engine::ParamMap> shownWith;
};

// A sound player that records the ids it was asked to play.
class RecordingSound : public Norvane::Core::Display::ISoundPlayer {
  public:
    void PlaySound(int SoundId, float, float, float) override { played.push_back(SoundId); }
    void StopSound(int) override {}
    void Pause() override {}
    void Resume() override {}
    void Mute() override {}
    void UnMute() override {}

    std::vector<int> played;
};

// A headless scene with the game's camera and a stage whose four pages are recording pages named
// "Menu", "Game", "Help" and "High", and a recording Android activity. The stage starts in the first
// frame.
class PageFlowWorld {
  public:
    explicit PageFlowWorld(int screenWidth = 480, int screenHeight = 800);
    ~PageFlowWorld();

    // What the pages did, in order.
    inline static std::vector<std::string> journal;
    // The name of a page whose OnShow throws.
    inline static std::string throwingPage;

    PageInterface* current() const;
    RecordingPage* currentRecording() const;
    // Runs frames for a span of game time.
    void Run(float seconds);
    // Log lines holding the text.
    int LogCount(const std::string& text) const;
    engine::Node& camera() const { return *camera_; }

    TempFolder folder;
    engine::DataFolder data{folder.path()};
    // The Android bridge's activity; it outlives the scene.
    RecordingChannel channel;
    HeadlessWorld world;
    engine::Node* camera_ = nullptr;
    GameStage* stage = nullptr;
    RecordingSound* sound = nullptr;
};

}  // namespace pagestest
