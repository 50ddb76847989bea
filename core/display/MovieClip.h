#pragma once

#include <memory>

#include "core/display/Sprite.h"
#include "engine/scene/ParamMap.h"

namespace Norvane::Core::Display {

// Plays a sprite sheet of rows x columns equal cells by moving the renderer's texture window to the
// cell of each frame: frame f (1-based) is column (f - 1) mod columns of row (f - 1) div columns, and
// row 0 is the bottom row. Frames advance on the enter-frame tick, forward or backward, looping or
// ending with MOVIE_COMPLETED (or disposing itself).
class MovieClip : public Sprite {
  public:
    static constexpr const char* MOVIE_COMPLETED = "movie_completed";

    MovieClip() = default;

    // Options: "speed" (seconds per frame), "delay" (start delay; the clip's picture and collider are
    // off until it ends, while the clip keeps ticking),
    // "reverse" (play backward), "start" (start playing at once).
    void init(int trow, int tcol, bool dSelf, bool loop, std::shared_ptr<engine::ParamMap> Para = nullptr);
    int currentFrame() const { return _movie_currentFrame; }
    int totalFrames() const { return _movie_totalframes; }
    bool hadMovie() const { return _movie_hadmovie; }

    // One animation step; the clip's enter-frame handler.
    void enterFrame();
    void setCurrentFrame(int frame, bool sframe);
    void play();
    void stop();
    void playFromBegin();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void nextFrame();
    void prevFrame();
    void playAndStopAtFrame(int frame);
    void playAndStopAtFrame(int from, int to);
    void backAndStopAtFrame(int frame);
    void backAndStopAtFrame(int from, int to);
    void Dispose() override;

  private:
    void StartPlaying();
    void ShowPicture(bool shown);
    void End();
    Events::EventHandlerFunction FrameHandler();

    int _movie_totalrow = 2;
    int _movie_totalcol = 5;
    int _movie_stopframe = -1;
    int _movie_currentFrame = 0;
    int _movie_totalframes = 10;
    bool _movie_isreverse = false;
    bool _movie_hadmovie = false;
    bool _movie_end = false;
    bool _movie_destroyself = false;
    bool _movie_animloop = false;
    float _movie_percentrow = 1;
    float _movie_percentcol = 1;
    float _movie_speed = 0.02f;
    float _movie_nexttime = 0;
    float _movie_delay = 0;
};

}  // namespace Norvane::Core::Display
