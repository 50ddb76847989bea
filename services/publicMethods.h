#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"

namespace engine {
class Calendar;
class PreferenceStore;
}  // namespace engine

// Static helpers of the game: preference reads and writes, the clock of the stored times, list
// shuffles and random numbers. The preference store and the calendar are the process's own; the
// stage attaches them at start. Without them reads give their defaults and writes are skipped with a
// log line.
class publicMethods {
  public:
    // Either may be null, which detaches it.
    static void Attach(engine::PreferenceStore* preferences, const engine::Calendar* calendar);
    // True when the attached store keeps this run's values in memory only (it could not be opened for
    // writing), so the player's progress will be lost at exit. False without a store.
    static bool PreferencesMemoryOnly();

    // A stored value of 0 or less, or none, reads as defaultValue.
    static int ReadIntPrefs(std::string_view key, int defaultValue);
    static void SaveIntPrefs(std::string_view Key, int Value);
    // A missing or empty value reads as defaultValue.
    static std::string ReadStringPrefs(std::string_view key, std::string_view defaultValue);
    static void SaveStringPrefs(std::string_view Key, std::string_view Value);
    // The stored value as it is; 0 when there is none.
    static int ReadRawIntPrefs(std::string_view key);
    static void DeleteAllPrefs();

    // Whole seconds since 2020-01-01 00:00 UTC, the unit of every stored time. Universal time has no
    // jumps at daylight-saving changes; the value fits an int from 1951-12-13 20:45:52 to 2088-01-19
    // 03:14:07 and holds at the nearest end beyond, where spacings measured from it no longer pass.
    static int GetTimes();
    // Whether spacing seconds have passed since a stored time. A stored time later than now means the
    // clock was set back, and counts as passed so nothing waits for the clock to catch up.
    static bool HasTimePassed(int storedTime, int spacing);
    // Stores the current time under "LastEarnTimes".
    static void SaveEarnTime();
    // Whether EarnTimes seconds have passed since "LastEarnTimes" (0 when absent or not above 0).
    static bool CheckEarnTime();
    // 2 + the index of the last piece above 0 of a level string; -1 for an empty string or none.
    static int GetUnlockLevel(std::string_view Data);

    // A random permutation of TmpAry's elements, which are moved out: TmpAry is left empty.
    template <class T>
    static std::vector<T> RandomArray(std::vector<T>& TmpAry) {
        std::vector<T> result;
        result.reserve(TmpAry.size());
        while (!TmpAry.empty()) {
            const auto at =
                static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(TmpAry.size())));
            result.push_back(std::move(TmpAry[at]));
            TmpAry.erase(TmpAry.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return result;
    }
    // min + a uniform whole number in [0, max - min); min when the range is empty.
    static int getRandom(int min, int max);
    // arr1's elements, then arr2's.
    template <class T>
    static std::vector<T> concat(const std::vector<T>& arr1, const std::vector<T>& arr2) {
        std::vector<T> result = arr1;
        result.insert(result.end(), arr2.begin(), arr2.end());
        return result;
    }
};
