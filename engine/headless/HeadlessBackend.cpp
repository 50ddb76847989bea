/*
 * Runs a scene without a window by feeding it input in BeginFrame and collecting its output in
 * EndFrame. BeginFrame has to run before the clock counts the frame, because it takes the current
 * count plus one as the frame's number.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/audio/AudioMixer.h"
#include "engine/base/Clock.h"
#include "engine/input/PointerRouter.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

bool HeadlessBackend::BeginFrame(Scene& scene) {
    scene.SetScreenSize(width_, height_);
    for (const PointerEvent& event : pending_) {
        scene.pointer().Push(event);
    }
    pending_.clear();
    // The frame about to run gets the number after the current count.
    const std::int64_t frame = scene.clock().frameCount() + 1;
    // Events for the same frame come out in the order they were queued.
    const auto [first, last] = scripted_.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        scene.pointer().Push(it->second);
    }
    // Erases up to and including this frame, so events queued for a frame already past are dropped
    // without being pushed.
    scripted_.erase(scripted_.begin(), scripted_.upper_bound(frame));
    script_.Feed(scene);
    return !scene.lifecycle().quitRequested();
}

void HeadlessBackend::EndFrame(Scene& scene) {
    // Keeps only a pointer to the scene's own output, so the scene must outlive its use.
    lastFrame_ = &scene.frame();
    for (AudioCommand& command : scene.audio().TakeCommands()) {
        audio_.push_back(std::move(command));
    }
    // Drops the oldest commands first.
    while (audio_.size() > kAudioWindow) {
        audio_.pop_front();
    }
}

const FrameOutput& HeadlessBackend::lastFrame() const {
    // Stands in until the first EndFrame, so callers get an empty output rather than a null.
    static const FrameOutput kNothingYet;
    return lastFrame_ != nullptr ? *lastFrame_ : kNothingYet;
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

bool HeadlessBackend::SetClipboardText(const std::string& text) {
    clipboardTexts_.push_back(text);
    return true;
}

std::vector<std::string> HeadlessBackend::PlayedClips() const {
    std::vector<std::string> clips;
    for (const AudioCommand& command : audio_) {
        if (command.kind == AudioCommand::Kind::Play || command.kind == AudioCommand::Kind::PlayOneShot) {
            clips.push_back(command.clip);
        }
    }
    return clips;
}

}  // namespace engine
