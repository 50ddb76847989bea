/*
 * Keeps two process-wide pointers, the preference store and the calendar, which Attach sets and
 * the static helpers consult at each call. Preference reads and writes go through the first and
 * fall back to a default, a log line or nothing while it is null. Stored times come from the
 * second through GetTimes, and HasTimePassed compares them. Neither object is owned here, so each
 * must stay alive until Attach replaces or clears its pointer.
 */
#include "services/publicMethods.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "config/Constant.h"
#include "engine/base/Calendar.h"
#include "engine/base/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "services/LevelString.h"
#include "services/PreferenceKey.h"

namespace {

engine::PreferenceStore* preferences_ = nullptr;
const engine::Calendar* calendar_ = nullptr;

void ReportUnsaved(std::string_view key) {
    engine::Log::Warning("no preference store; " + std::string(key) + " not saved");
}

}  // namespace

void publicMethods::Attach(engine::PreferenceStore* preferences, const engine::Calendar* calendar) {
    preferences_ = preferences;
    calendar_ = calendar;
}

bool publicMethods::PreferencesMemoryOnly() {
    return preferences_ != nullptr && !preferences_->persistent();
}

int publicMethods::ReadIntPrefs(std::string_view key, int defaultValue) {
    const int stored = ReadRawIntPrefs(key);
    // The raw read gives 0 for a missing key, so this one test covers absent, zero and negative
    // values; a caller that has to see a stored 0 must use ReadRawIntPrefs.
    return stored > 0 ? stored : defaultValue;
}

void publicMethods::SaveIntPrefs(std::string_view Key, int Value) {
    if (preferences_ == nullptr) {
        ReportUnsaved(Key);
        return;
    }
    preferences_->SetInt(Key, Value);
}

std::string publicMethods::ReadStringPrefs(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> stored;
    if (preferences_ != nullptr) {
        stored = preferences_->GetString(key);
    }
    return stored && !stored->empty() ? *stored : std::string(defaultValue);
}

void publicMethods::SaveStringPrefs(std::string_view Key, std::string_view Value) {
    if (preferences_ == nullptr) {
        ReportUnsaved(Key);
        return;
    }
    preferences_->SetString(Key, Value);
}

int publicMethods::ReadRawIntPrefs(std::string_view key) {
    return preferences_ != nullptr ? preferences_->GetInt(key).value_or(0) : 0;
}

void publicMethods::DeleteAllPrefs() {
    if (preferences_ != nullptr) {
        preferences_->DeleteAll();
    }
}

int publicMethods::GetTimes() {
    if (calendar_ == nullptr) {
        engine::Log::Warning("no calendar; the time reads as 0");
        return 0;
    }
    static const std::int64_t epoch = engine::Calendar::DaysFromCivil(2020, 1, 1) * 86400;
    const std::int64_t seconds = calendar_->UtcSeconds() - epoch;
    // Clamped while still 64 bits wide, because narrowing first could turn a far future date into
    // a negative time.
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool publicMethods::HasTimePassed(int storedTime, int spacing) {
    // Widened to 64 bits because the subtraction can exceed an int when storedTime is very low.
    // With storedTime 100 and spacing 60, the answer turns true at 160 exactly.
    const std::int64_t now = GetTimes();
    return storedTime > now || now - storedTime >= spacing;
}

void publicMethods::SaveEarnTime() {
    SaveIntPrefs(PreferenceKey::LastEarnTimes, GetTimes());
}

bool publicMethods::CheckEarnTime() {
    return HasTimePassed(std::max(ReadRawIntPrefs(PreferenceKey::LastEarnTimes), 0), Constant::EarnTimes);
}

int publicMethods::GetUnlockLevel(std::string_view Data) {
    const std::vector<int> values = LevelString::Split(Data);
    // The scan runs from the end, so zeros between earlier levels do not matter: values 3, 0, 2, 0
    // stop at i = 3 and give 4.
    for (std::size_t i = values.size(); i > 0; --i) {
        if (values[i - 1] > 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

int publicMethods::getRandom(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The difference of two ints may not fit an int: from -2000000000 to 2000000000 it is
    // 4000000000.
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span <= std::numeric_limits<int>::max()) {
        return min + engine::Random::Shared().Range(0, static_cast<int>(span));
    }
    // A span beyond an int: draw 32 bits in two halves until they fall inside it.
    constexpr int kHalf = 1 << 16;
    std::int64_t offset = 0;
    // Drawing again, instead of taking a remainder, keeps the offsets equally likely. The span
    // here is at least half of the 2^32 possible draws, so each pass succeeds at least half the
    // time.
    do {
        offset = static_cast<std::int64_t>(engine::Random::Shared().Range(0, kHalf)) * kHalf +
                 engine::Random::Shared().Range(0, kHalf);
    } while (offset >= span);
    return static_cast<int>(min + offset);
}
