// Level strings and their restore: no crash; a refused string changes nothing, an accepted one becomes
// the level list. The input is the type ("star", "score" or anything else) on its first line, then the
// string.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/Calendar.h"
#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/LevelString.h"
#include "services/PreferenceKey.h"
#include "services/publicMethods.h"
#include "tests/fuzz/FuzzProperty.h"

namespace {

// The pieces of a string the restore takes, read here on their own terms: at least six decimal ints
// (an optional '-', digits, in range) joined by '|', the whole no longer than LevelString::kMaxLength.
std::optional<std::vector<int>> RestorablePieces(std::string_view text) {
    if (text.size() > LevelString::kMaxLength) {
        return std::nullopt;
    }
    std::vector<int> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(LevelString::kSeparator, start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        int value = 0;
        const auto [last, fault] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || fault != std::errc{} || last != piece.data() + piece.size()) {
            return std::nullopt;
        }
        pieces.push_back(value);
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    if (pieces.size() < 6) {
        return std::nullopt;
    }
    return pieces;
}

struct Progress {
    std::vector<int> stars;
    std::vector<int> scores;
    int unlockLevel;
    int currentLevel;
    std::string storedStars;
    std::string storedScores;

    static Progress Now() {
        const GameData& data = GameData::getInstance();
        return {data.levelStarAry,
                data.levelScoreAry,
                LevelConfig::unlock_level,
                LevelConfig::current_level,
                publicMethods::ReadStringPrefs(PreferenceKey::levelStarString, ""),
                publicMethods::ReadStringPrefs(PreferenceKey::levelScoreString, "")};
    }
    bool operator==(const Progress&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::CaptureLog quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string type(input.substr(0, lineEnd));
    const std::string text(input.substr(std::min(lineEnd + 1, input.size())));

    RunState::Reset();
    // A folder that does not exist: the store keeps its values in memory, and nothing is written.
    engine::PreferenceStore prefs("/nonexistent/twinpaws-fuzz/preferences.db");
    const engine::FixedCalendar calendar;
    publicMethods::Attach(&prefs, &calendar);
    GameData& store = GameData::getInstance();

    // Reading the string as a stored one never fails, whatever it holds.
    store.InitLevelAry(text, type);
    LevelString::Split(text);

    // Progress of a player who has cleared three levels, then the string restored over it.
    publicMethods::SaveStringPrefs(PreferenceKey::levelStarString, "3|3|2|0|0|0|0|0");
    publicMethods::SaveStringPrefs(PreferenceKey::levelScoreString, "120|90|60|0|0|0|0|0");
    store.InitLevelAry("3|3|2|0|0|0|0|0", "star");
    store.InitLevelAry("120|90|60|0|0|0|0|0", "score");
    const Progress before = Progress::Now();
    store.LoadGameData(0, type, text);
    const Progress after = Progress::Now();

    const std::optional<std::vector<int>> pieces = RestorablePieces(text);
    if (!pieces || (type != "star" && type != "score")) {
        RequireProperty(after == before, "a refused string changes nothing");
    } else {
        std::vector<int> expected(*pieces);
        expected.resize(std::min<std::size_t>(expected.size(), GameData::kMaxLevels));
        const std::string stored = LevelString::Join(expected);
        expected.resize(
            std::max<std::size_t>(expected.size(), static_cast<std::size_t>(LevelConfig::min_level)));
        const bool stars = type == "star";
        RequireProperty((stars ? after.stars : after.scores) == expected,
                        "a restored string is the level list");
        RequireProperty((stars ? after.storedStars : after.storedScores) == stored,
                        "a restored string is stored");
        RequireProperty((stars ? after.scores : after.stars) == (stars ? before.scores : before.stars),
                        "the other list stays");
    }
    publicMethods::Attach(nullptr, nullptr);
    return 0;
}
