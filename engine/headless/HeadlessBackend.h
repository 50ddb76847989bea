#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/FrameOutput.h"
#include "engine/scene/Backend.h"

namespace engine {

class Scene;

// The backend without a window: a fixed screen size, a scripted pointer and input script, and a record
// of what the last frame drew and the sounds recent frames played, for tests, benchmarks and headless
// runs; pages it is asked to open and texts to copy are recorded, not passed to the desktop. Only the last
// kAudioWindow audio commands are kept, so that a run of hours stays in bounded memory. Time comes from the
// scene's clock, which headless runs make a ManualClock. The run ends once the app's lifecycle has had a
// quit.
class HeadlessBackend final : public Backend {
  public:
    static constexpr std::size_t kAudioWindow = 4096;

    HeadlessBackend(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}

    // Pointer events handed to the scene before the next frame (or before a given frame number).
    void QueuePointer(PointerEvent event) { pending_.push_back(event); }
    void QueuePointerAt(std::int64_t frame, PointerEvent event) { scripted_.emplace(frame, event); }
    // Actions fed at the start of their frames, after the queued pointer events.
    void SetInputScript(InputScript script) { script_ = std::move(script); }

    bool BeginFrame(Scene& scene) override;
    void EndFrame(Scene& scene) override;

    // What the last frame drew; it stays valid until the scene runs its next frame.
    const FrameOutput& lastFrame() const;
    // The last kAudioWindow audio commands (all of them in a shorter run) in the order the frames issued
    // them.
    const std::deque<AudioCommand>& audio() const { return audio_; }
    // The clips played (one-shots and plays) among the kept commands, in order.
    std::vector<std::string> PlayedClips() const;
    void ClearAudio() { audio_.clear(); }

    // Records the address and reports it opened.
    bool OpenUrl(const std::string& url) override;
    // Records the text and reports it copied.
    bool SetClipboardText(const std::string& text) override;
    // The addresses asked to open and the texts copied, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<std::string>& clipboardTexts() const { return clipboardTexts_; }

  private:
    int width_;
    int height_;
    std::vector<PointerEvent> pending_;
    std::multimap<std::int64_t, PointerEvent> scripted_;
    InputScript script_;
    const FrameOutput* lastFrame_ = nullptr;
    std::deque<AudioCommand> audio_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> clipboardTexts_;
};

}  // namespace engine
