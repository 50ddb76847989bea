#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/scene/Backend.h"
#include "engine/sdl/FirstPresentStamp.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_KeyboardEvent;

namespace engine {

class AtlasCatalog;
class AtlasTextures;
class SdlAudio;
class SdlFrameDrawer;

// The desktop backend on SDL2: a resizable window at the design aspect, SDL_Renderer drawing of the
// frame's draw list, mouse and touch as the pointer, window events as the application hooks, and
// SDL_mixer audio. Frames are paced by vsync where it is really in effect (measured, not taken on the
// renderer's word), and to 60 frames a second on measured time otherwise. Focus, minimise, restore and
// close are reported to the app's lifecycle, which raises the application hooks and ends the run. Where SDL
// can reach no display and falls back to a window-less driver, that counts as no window unless the user chose
// the driver with SDL_VIDEODRIVER.
class SdlBackend final : public Backend {
  public:
    struct Settings {
        std::string title = "Twin Paws";
        int width = 0;  // pixels; 0 picks a size that fits the desktop at the design aspect
        int height = 0;
        bool software = false;  // the software renderer even where a GPU one exists
        bool hidden = false;    // no visible window
        // Frames held to the display's rate; a run on a fixed clock goes as fast as it draws instead.
        bool paced = true;
        // Only the frames captured are drawn, and one a second so that the window shows the run moving:
        // a run that takes pictures on a fixed clock spends its time on the pictures it keeps.
        bool drawsOnlyCaptures = false;
    };

    // Null, with one log line, when no window can be opened. Without a display (none named by DISPLAY,
    // WAYLAND_DISPLAY or SDL_VIDEODRIVER, or only a window-less driver found) that line is a plain one
    // telling the player how to play instead. The catalog names the art and sounds to load; it must
    // outlive the backend. The renderer is made at the end of the first frame, while that frame's atlases
    // decode, and the sound device opened once that frame is shown; a renderer that cannot be made is
    // reported in one line and ends the run, with rendererFailed() set.
    static std::unique_ptr<SdlBackend> Create(const Settings& settings, const AtlasCatalog& catalog);
    // A message box for a problem that stops the game before its window opens; false when none could
    // be shown (no display).
    static bool ShowMessage(const std::string& title, const std::string& text);
    ~SdlBackend() override;

    bool BeginFrame(Scene& scene) override;
    void EndFrame(Scene& scene) override;
    bool OpenUrl(const std::string& url) override;
    bool SetClipboardText(const std::string& text) override;

    // Actions fed at the start of their frames, after the window's own events.
    void SetInputScript(InputScript script) { script_ = std::move(script); }

    // Keeps a copy of the next frame drawn, as RGBA rows from the top, before it is presented.
    void RequestCapture() { captureRequested_ = true; }
    // No renderer could be made at the first frame: the run ended without drawing.
    bool rendererFailed() const { return rendererFailed_; }
    const std::vector<std::uint8_t>& capturedPixels() const { return captured_; }
    int capturedWidth() const { return capturedWidth_; }
    int capturedHeight() const { return capturedHeight_; }

  private:
    SdlBackend() = default;
    void HandleWindowEvent(Scene& scene, std::uint8_t event);
    // The game's keys go to the scene's key queue; the full-screen switch stays with the window.
    void HandleKeyPress(Scene& scene, const SDL_KeyboardEvent& press);
    void ToggleFullScreen();
    // The renderer and what draws with it; false, with one log line, when none can be made.
    bool MakeRenderer();
    void OpenAudio();
    void PaceFrame();
    // Once every probe window: a claimed vsync that lets frames through faster than any display is
    // switched to pacing.
    void ProbeVsync(double now);
    static double Seconds();
    void Capture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // made with the first frame
    const AtlasCatalog* catalog_ = nullptr;
    bool software_ = false;
    std::string description_;  // the window's part of the log line that names the renderer
    bool vsync_ = false;
    bool paced_ = true;
    bool drawsOnlyCaptures_ = false;
    int framesSinceDrawn_ = 0;
    bool rendererFailed_ = false;
    double nextFrameAt_ = 0;
    int probeFrames_ = 0;
    double probeStartedAt_ = 0;
    std::unique_ptr<AtlasTextures> textures_;
    std::unique_ptr<SdlFrameDrawer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    InputScript script_;
    FirstPresentStamp firstPresent_;
    bool captureRequested_ = false;
    std::vector<std::uint8_t> captured_;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;
};

}  // namespace engine
