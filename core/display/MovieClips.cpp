/*
 * Clones one hidden sprite per template and shows them one at a time. Init with its default
 * argument builds the clones, the gotoAndStop overloads check the request, and setCurrentFrame
 * swaps the visible sprite. Frame numbers count from 1, so frame f is element f - 1 of moviesArr.
 */
#include "core/display/MovieClips.h"

#include "core/display/MovieClip.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

void MovieClips::Init(bool add) {
    _movie_totalframes = static_cast<int>(movieClips_link.size());
    moviesArr.clear();
    _frameNameHas.clear();
    if (add) {
        addMovies();
    }
}

void MovieClips::addMovies() {
    for (std::size_t i = 0; i < movieClips_link.size(); ++i) {
        Sprite& clone = movieClips_link[i].Instantiate(scene());
        addChild(&clone, true);
        clone.setVisible(false);
        moviesArr.emplace_back(&clone);
        setFrameName(static_cast<int>(i) + 1, movieClips_link[i].name());
    }
}

void MovieClips::setFrameName(int frame, const std::string& Name) {
    // When two templates share a name, the later frame replaces the earlier one.
    _frameNameHas[Name] = frame;
}

void MovieClips::gotoAndStop(int frame) {
    if (frame < 1 || frame > _movie_totalframes) {
        engine::Log::Error("Error===frame>totalFrames");
        return;
    }
    if (frame != _movie_currentFrame) {
        setCurrentFrame(frame);
    }
}

void MovieClips::gotoAndStop(const std::string& frameName) {
    // An unknown name is ignored without a log entry.
    if (auto found = _frameNameHas.find(frameName); found != _frameNameHas.end()) {
        gotoAndStop(found->second);
    }
}

void MovieClips::setCurrentFrame(int frame) {
    if (Sprite* shown = _currentClip.get()) {
        if (auto* clip = dynamic_cast<MovieClip*>(shown)) {
            clip->stop();
        }
        shown->setVisible(false);
    }
    // The number is kept even when no sprite exists for it.
    _movie_currentFrame = frame;
    // Clones made without addMovies (or disposed since) leave nothing to show.
    Sprite* next = frame >= 1 && frame <= static_cast<int>(moviesArr.size())
                       ? moviesArr[static_cast<std::size_t>(frame - 1)].get()
                       : nullptr;
    _currentClip = next;
    if (next == nullptr) {
        return;
    }
    next->setVisible(true);
    if (auto* clip = dynamic_cast<MovieClip*>(next)) {
        // This does nothing if the clip has not had its init call.
        clip->playFromBegin();
    }
}

}  // namespace Norvane::Core::Display
