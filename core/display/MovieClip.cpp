/*
 * Steps a frame counter on the enter-frame tick and turns it into a texture offset. init must run
 * first, since play, gotoAndStop and their relatives return at once without it. The methods that
 * start playback prepare the counter, direction or stop frame as needed and register enterFrame,
 * which waits out the delay, moves at most one frame per tick and then loops or calls End when the
 * frames run out.
 */
#include "core/display/MovieClip.h"

#include <algorithm>

#include "core/events/Event.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

using Events::Event;

Events::EventHandlerFunction MovieClip::FrameHandler() {
    return Events::EventHandlerFunction::Of<&MovieClip::enterFrame>(*this);
}

// Both counts must be above zero, since they are used as divisors here and in setCurrentFrame.
void MovieClip::init(int trow, int tcol, bool dSelf, bool loop, std::shared_ptr<engine::ParamMap> Para) {
    _movie_animloop = loop;
    _movie_hadmovie = true;
    _movie_destroyself = dSelf;
    _movie_totalrow = trow;
    _movie_totalcol = tcol;
    _movie_totalframes = trow * tcol;
    _movie_percentrow = 1.0f / static_cast<float>(trow);
    _movie_percentcol = 1.0f / static_cast<float>(tcol);
    bool startNow = false;
    if (Para) {
        if (const auto speed = Para->Get("speed").AsNumber()) {
            _movie_speed = *speed;
        }
        if (const auto delay = Para->Get("delay").AsNumber()) {
            _movie_delay = *delay;
            if (_movie_delay != 0) {
                ShowPicture(false);
            }
        }
        if (const bool* reverse = Para->Get("reverse").TryGet<bool>()) {
            _movie_isreverse = *reverse;
        }
        if (const bool* start = Para->Get("start").TryGet<bool>()) {
            startNow = *start;
        }
    }
    // Playing forward starts one before the first cell, so that the first step shows frame 1.
    _movie_currentFrame = _movie_isreverse ? _movie_totalframes : 0;
    if (auto* renderer = node().GetComponent<engine::Renderer>()) {
        // The texture window shrinks to one cell: 2 rows by 5 columns give a scale of 0.2 by 0.5.
        renderer->material().setMainTextureScale({_movie_percentcol, _movie_percentrow});
    }
    if (startNow) {
        StartPlaying();
    }
}

void MovieClip::enterFrame() {
    const float now = scene().time();
    // During a delay _movie_nexttime holds the time of its first tick. With a delay of 0.5 and a
    // first tick at 10.0, ticks up to 10.5 return; the next one shows the picture and, with the
    // time back at zero, goes on to play a frame at once.
    if (_movie_delay > 0) {
        if (_movie_nexttime == 0) {
            _movie_nexttime = now;
            return;
        }
        if (now - _movie_nexttime <= _movie_delay) {
            return;
        }
        _movie_nexttime = 0;
        _movie_delay = 0;
        ShowPicture(true);
    }
    if (!(now > _movie_nexttime) || _movie_end) {
        return;
    }
    if (!_movie_isreverse) {
        if (_movie_currentFrame + 1 <= _movie_totalframes) {
            ++_movie_currentFrame;
            setCurrentFrame(_movie_currentFrame, _movie_currentFrame == _movie_stopframe);
            // Counted from the current tick, so a late tick delays the animation instead of
            // skipping frames.
            _movie_nexttime = now + _movie_speed;
        }
        if (_movie_currentFrame != _movie_totalframes) {
            return;
        }
        if (_movie_animloop) {
            setCurrentFrame(1, false);
        } else {
            End();
        }
        return;
    }
    // Backward, frame 1 is the end: a step from 3 to 2 returns, while one from 2 to 1 falls
    // through to the loop or end below.
    if (_movie_currentFrame - 1 >= 1) {
        --_movie_currentFrame;
        setCurrentFrame(_movie_currentFrame, _movie_currentFrame == _movie_stopframe);
        _movie_nexttime = now + _movie_speed;
        if (_movie_currentFrame > 1) {
            return;
        }
    }
    if (_movie_animloop) {
        setCurrentFrame(_movie_totalframes, false);
    } else {
        End();
    }
}

void MovieClip::ShowPicture(bool shown) {
    // Hiding the node would stop the very tick that ends the delay: the picture is hidden instead.
    if (auto* renderer = node().GetComponent<engine::Renderer>()) {
        renderer->setEnabled(shown);
    }
    setColliderEnable(shown);
}

// A clip that disposes itself sends no MOVIE_COMPLETED. enterFrame does nothing after this call,
// so no step touches a disposed clip.
void MovieClip::End() {
    _movie_end = true;
    if (_movie_destroyself) {
        Dispose();
    } else {
        dispatch(MOVIE_COMPLETED);
    }
}

void MovieClip::setCurrentFrame(int frame, bool sframe) {
    _movie_currentFrame = frame;
    if (auto* renderer = node().GetComponent<engine::Renderer>()) {
        // Frame 7 on 2 rows by 5 columns is column 1 of row 1, so the offset is 0.2 by 0.5. The
        // frame is not range-checked; callers have to keep it between 1 and the total.
        const int column = (frame - 1) % _movie_totalcol;
        const int row = (frame - 1) / _movie_totalcol;
        renderer->material().setMainTextureOffset(
            {static_cast<float>(column) / static_cast<float>(_movie_totalcol),
             static_cast<float>(row) / static_cast<float>(_movie_totalrow)});
    }
    if (sframe) {
        stop();
    }
}

void MovieClip::StartPlaying() {
    addEventListener(Event::ENTER_FRAME, FrameHandler());
}

void MovieClip::play() {
    // At the last frame there is nothing left to step to; playFromBegin restarts from there.
    if (!_movie_hadmovie || _movie_currentFrame + 1 > _movie_totalframes) {
        return;
    }
    // enterFrame plays no frame while this flag is set.
    _movie_end = false;
    StartPlaying();
}

void MovieClip::stop() {
    removeEventListener(Event::ENTER_FRAME, FrameHandler());
}

void MovieClip::playFromBegin() {
    if (!_movie_hadmovie) {
        return;
    }
    setCurrentFrame(_movie_isreverse ? _movie_totalframes : 1, false);
    _movie_end = false;
    StartPlaying();
}

void MovieClip::gotoAndStop(int frame) {
    if (!_movie_hadmovie) {
        return;
    }
    if (frame < 1 || frame > _movie_totalframes) {
        engine::Log::Error("Error===frame>totalFrames");
        return;
    }
    _movie_end = false;
    if (frame == _movie_currentFrame) {
        stop();
    } else {
        setCurrentFrame(frame, true);
    }
}

void MovieClip::gotoAndPlay(int frame) {
    if (!_movie_hadmovie || frame > _movie_totalframes) {
        return;
    }
    _movie_end = false;
    _movie_currentFrame = frame;
    StartPlaying();
}

void MovieClip::nextFrame() {
    if (_movie_hadmovie) {
        gotoAndStop(_movie_currentFrame + 1 > _movie_totalframes ? 1 : _movie_currentFrame + 1);
    }
}

void MovieClip::prevFrame() {
    if (_movie_hadmovie) {
        gotoAndStop(_movie_currentFrame - 1 < 1 ? _movie_totalframes : _movie_currentFrame - 1);
    }
}

void MovieClip::playAndStopAtFrame(int frame) {
    if (!_movie_hadmovie || frame < 1 || frame > _movie_totalframes) {
        return;
    }
    _movie_stopframe = frame;
    _movie_isreverse = false;
    StartPlaying();
}

void MovieClip::playAndStopAtFrame(int from, int to) {
    if (!_movie_hadmovie) {
        return;
    }
    // The next step adds one, so on a 10-frame clip from 3 to 5 shows 3, 4 and 5 and then stops.
    _movie_currentFrame = from - 1;
    _movie_isreverse = false;
    _movie_stopframe = to;
    StartPlaying();
}

void MovieClip::backAndStopAtFrame(int frame) {
    if (!_movie_hadmovie || frame < 1 || frame > _movie_totalframes) {
        return;
    }
    _movie_stopframe = frame;
    _movie_isreverse = true;
    StartPlaying();
}

void MovieClip::backAndStopAtFrame(int from, int to) {
    if (!_movie_hadmovie) {
        return;
    }
    _movie_isreverse = true;
    _movie_stopframe = to;
    // Backward the counter starts one above: from 5 to 3 on a 10-frame clip it begins at 6 and
    // shows 5, 4 and 3.
    _movie_currentFrame = std::min(from + 1, _movie_totalframes);
    StartPlaying();
}

void MovieClip::Dispose() {
    clearEvents();
    Sprite::Dispose();
}

}  // namespace Norvane::Core::Display
