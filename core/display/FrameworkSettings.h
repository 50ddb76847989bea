#pragma once

namespace Norvane::Core::Display {

// Settings of the framework that the player data store fills at start (screen mode, debug switch,
// advertisement flag) and the one flag the screen adaptation reports back to it.
struct FrameworkSettings {
    static constexpr int LANDSCAPE = 1;
    static constexpr int PORTRAIR = 2;

    static inline int ScreenMode = PORTRAIR;
    static inline bool IsDebug = false;
    static inline bool ShowMainAd = false;
    static inline bool AdaptionMain = false;

    static bool IsPortrait() { return ScreenMode == PORTRAIR; }
};

}  // namespace Norvane::Core::Display
