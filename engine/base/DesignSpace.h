#pragma once

namespace engine {

// The space every layout is written in: 480 x 800 design units in portrait, origin at the top left,
// y down. The scene's world is y up with its origin at the centre of the design area, and one world
// unit spans 100 design units. The sorting layers are named here once, for everyone who draws on one
// or hits on one; content sets their order, back to front.
struct DesignSpace {
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 800;
    static constexpr float kUnitsPerWorldUnit = 100;
    // The design size in world units, divided rather than written, so each is the float nearest its
    // quotient (4.8f, 8).
    static constexpr float kWorldWidth = kWidth / kUnitsPerWorldUnit;
    static constexpr float kWorldHeight = kHeight / kUnitsPerWorldUnit;

    // The layer every renderer and collider starts on.
    static constexpr const char* kDefaultLayer = "Default";
    // Page backgrounds.
    static constexpr const char* kBackgroundLayer = "Background";
    // The board and what plays on it (tiles, bursts, the hammer), the time bar, the loading caption.
    static constexpr const char* kGroundLayer = "GroundLayer";
    // Buttons, captions, numbers and effects over the page.
    static constexpr const char* kUiLayer = "UI";
    // The floating promotion icon: over every page's buttons, under the windows.
    static constexpr const char* kFlowAdLayer = "FlowAd";
    // Windows and everything on them, and the tips shown over the pages.
    static constexpr const char* kWinLayer = "win";
    // Pictures shown in a popup, above its own art (a recommended app's icon).
    static constexpr const char* kWinAdLayer = "winAd";
};

}  // namespace engine
