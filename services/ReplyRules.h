#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

// The rules that apply the keys of the configuration server's replies to the player data store and
// persist them. Replies come from outside, so every value is type-checked, and numbers that are added
// to or restore the player's data are range-checked.
class ReplyRules {
  public:
    // The most gems a server's credit may bring the count to: far above what play earns, and far
    // enough below the int range that the game's own grants on top never overflow it.
    static constexpr int kMaxGems = 1'000'000'000;

    // Applies the rule named `key` to the reply `data`, parsed from `JsonStr`. An optional key is
    // looked for in the raw text first and its rule skipped when the text does not name it. Returns
    // false, after one log line, when the handling of the reply ends here: a required key is missing,
    // a value has the wrong type, or a credit or a restored score is out of range. The values applied
    // before stay applied. A key without a rule does nothing.
    static bool Apply(std::string_view key, std::string_view JsonStr, const engine::JsonReader& data);

    // A key every reply of its kind must hold ("state", "type", "error_type"); none, after one log
    // line that ends the handling of the reply, when it is missing or of another type.
    static std::optional<int> RequiredInt(const engine::JsonReader& data, std::string_view key);
    static std::optional<std::string> RequiredString(const engine::JsonReader& data, std::string_view key);
};
