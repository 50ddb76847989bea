#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class AtlasCatalog;
class AtlasTextures;
class SdlAudio;
class SdlFrameDrawer;

// The desktop backend on SDL2: a resizable window at the design aspect, SDL_Renderer drawing of the
// frame's draw list, mouse and touch as the pointer, window events as the application hooks, and
// SDL_mixer audio. Frames are paced by vsync where the renderer has it, and capped otherwise.
class SdlBackend final : public Backend {
  public:
    struct Settings {
        std::string title = "Twin Paws";
        int width = 0;  // pixels; 0 picks a size that fits the desktop at the design aspect
        int height = 0;
        bool software = false;  // the software renderer even where a GPU one exists
        bool hidden = false;    // no visible window
    };

    // Null, with a log line, when no window can be opened (no display). The catalog names the art and
    // sounds to load; it must outlive the backend.
    static std::unique_ptr<SdlBackend> Create(const Settings& settings, const AtlasCatalog& catalog);
    ~SdlBackend() override;

    bool BeginFrame(Scene& scene) override;
    void EndFrame(Scene& scene) override;

    // Keeps a copy of the next frame drawn, as RGBA rows from the top, before it is presented.
    void RequestCapture() { captureRequested_ = true; }
    const std::vector<std::uint8_t>& capturedPixels() const { return captured_; }
    int capturedWidth() const { return capturedWidth_; }
    int capturedHeight() const { return capturedHeight_; }

  private:
    SdlBackend() = default;
    void HandleWindowEvent(Scene& scene, std::uint8_t event);
    void PaceFrame();
    void Capture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::uint64_t lastPresent_ = 0;
    std::unique_ptr<AtlasTextures> textures_;
    std::unique_ptr<SdlFrameDrawer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    bool captureRequested_ = false;
    std::vector<std::uint8_t> captured_;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;
};

}  // namespace engine
