#pragma once

#include <array>
#include <string_view>

namespace bake {

// Names the game looks assets up by; the baker writes them and the checker insists on them.
inline constexpr std::string_view kCharacterSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.!? ";
inline constexpr int kTileKinds = 21;
inline constexpr std::array<std::string_view, 3> kDigitSets = {"ScoreNum", "GemNum", "BlankNum"};
inline constexpr std::array<std::string_view, 2> kFontNames = {"font1", "font2"};
inline constexpr int kSoundCount = 13;
inline constexpr double kShortestMusic = 8.0;
inline constexpr double kLongestMusic = 20.0;

}  // namespace bake
