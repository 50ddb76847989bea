#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

// Shows one of several child sprites at a time, by frame number (1-based) or by the name of the
// template it was cloned from. A shown movie clip is played from its beginning.
class MovieClips : public DisplayObjectContainer {
  public:
    MovieClips() = default;

    // Editor data: one template per frame.
    std::vector<engine::Prefab<Sprite>> movieClips_link;

    Sprite* currentClip() const { return _currentClip.get(); }
    int currentFrame() const { return _movie_currentFrame; }
    int totalFrames() const { return _movie_totalframes; }

    void Init(bool add = true);
    void addMovies();
    void setFrameName(int frame, const std::string& Name);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& frameName);
    void setCurrentFrame(int frame);
    // The playing operations of a single clip mean nothing for a set of clips.
    void play() {}
    void stop() {}
    void prevFrame() {}
    void nextFrame() {}
    void gotoAndPlay(int) {}
    void gotoAndPlay(const std::string&) {}

  private:
    std::vector<engine::Ref<Sprite>> moviesArr;
    engine::Ref<Sprite> _currentClip;
    std::map<std::string, int> _frameNameHas;
    int _movie_currentFrame = -1;
    int _movie_totalframes = 10;
};

}  // namespace Norvane::Core::Display
