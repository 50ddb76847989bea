#pragma once

#include <string>

namespace engine {

class Scene;

// What runs the scene's frames: it feeds the scene its screen size, pointer and application events,
// then shows (or records) what the frame drew and plays its sounds. It also reaches the desktop around
// the game: the browser and the clipboard.
class Backend {
  public:
    virtual ~Backend() = default;

    // Before a frame: hand the scene its events. False when the user asked to quit.
    virtual bool BeginFrame(Scene& scene) = 0;
    // After a frame: present the draw list and play the frame's audio commands.
    virtual void EndFrame(Scene& scene) = 0;

    // Opens a page in the system's browser; false when it could not be handed over. The caller checks
    // the address: the backend opens what it is given.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Puts a text on the system's clipboard; false when the clipboard refused it.
    virtual bool SetClipboardText(const std::string& text) = 0;
};

}  // namespace engine
