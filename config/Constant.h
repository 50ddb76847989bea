#pragma once

#include <string_view>

// Platform and service constants. The two server addresses are build settings (see config/CMakeLists.txt).
class Constant {
  public:
    static constexpr int IPHONE = 1;
    static constexpr int ANDROID = 2;
    static constexpr int LANDSCAPE = 1;
    static constexpr int PORTRAIR = 2;
    static constexpr int SCREENALIGNLEFT = 1;
    static constexpr int SCREENALIGNCENTER = 2;
    static constexpr int SCREENALIGNRIGHT = 3;
    static constexpr int CONNECTSPACETIME = 5;
    static constexpr int SAVE_LEVELMODE = 1;
    static constexpr int SAVE_HIGHMODE = 2;

    static const std::string_view TxtServiceHost;
    static const std::string_view ImageServiceHost;
    static constexpr std::string_view image_Path = "images/icon/";

    // Spacings in the time unit of the player data store's clock.
    static constexpr int DayTimes = 20000;
    static constexpr int EarnTimes = 20000;
    static constexpr int PopRateTime = 10000;
    static constexpr int PopTuiTime = 10000;

    static constexpr int cmaxHint = 1;
    static constexpr int cmaxLevel = 1;
    static constexpr int FlowTuiType = 2;
    static constexpr int WinsTuiType = 1;
};
