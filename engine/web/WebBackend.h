#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Backend.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

namespace engine {

class AtlasCatalog;
class GlFrameDrawer;
class GlTextures;
class OpenAlAudio;

// The browser backend: a WebGL canvas (the page's #canvas, which fills the page) drawn at the page's
// size times the device's pixel ratio; the mouse and the first finger of a touch as the pointer (the
// page's scrolling and zooming are held off while a touch is on the canvas); the game's keys; the
// page's visibility and the window's focus as the app's lifecycle; audio on the browser's OpenAL. The
// page's events arrive between frames and are handed to the scene at the next frame's start. The page
// shows a frame once its animation-frame callback returns.
class WebBackend final : public Backend {
  public:
    static constexpr const char* kCanvas = "#canvas";

    // Null, with a log line, when the page gives no WebGL. The catalog must outlive the backend.
    static std::unique_ptr<WebBackend> Create(const AtlasCatalog& catalog);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool BeginFrame(Scene& scene) override;
    // Draws the frame unless drawing is held (see HoldDrawing), and plays its sounds.
    void EndFrame(Scene& scene) override;
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;

    // A run that steps several frames in one animation frame draws only the last of them.
    void HoldDrawing(bool held) { drawingHeld_ = held; }

  private:
    WebBackend() = default;
    void FollowPageSize();
    void AddPointer(PointerEvent::Type type, long cssX, long cssY);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* backend);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* backend);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* backend);

    int context_ = 0;
    int width_ = 1;  // canvas pixels
    int height_ = 1;
    double pixelsPerCss_ = 1;
    std::optional<long> finger_;  // the touch that is the pointer
    std::vector<PointerEvent> pointer_;
    std::vector<Key> keys_;
    // The page's visibility and the window's focus as last reported; applied at the next frame.
    bool hidden_ = false;
    bool focused_ = true;
    bool drawingHeld_ = false;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<GlFrameDrawer> drawer_;
    std::unique_ptr<OpenAlAudio> audio_;
};

}  // namespace engine
