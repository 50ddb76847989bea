#pragma once

#include <map>
#include <optional>
#include <string>

namespace config_server {

// The fields of one form post, read with their checks: each read of a field that is missing, given
// twice, or fails its check returns nothing and keeps the first such problem for the error reply.
class FormFields {
  public:
    static constexpr std::size_t kMaxText = 128;
    static constexpr std::size_t kMaxLevelString = 4096;

    explicit FormFields(const std::multimap<std::string, std::string>& fields) : fields_(fields) {}

    bool Has(const std::string& name) const { return fields_.count(name) != 0; }
    // A decimal int in low..high, without sign or spaces unless negative.
    std::optional<int> Int(const std::string& name, int low, int high);
    // A text of at most maxLength bytes, empty allowed.
    std::optional<std::string> Text(const std::string& name, std::size_t maxLength = kMaxText);
    // "android" or "iphone".
    std::optional<std::string> PhoneType(const std::string& name);
    // Decimal ints joined by "|": digits and "|" only, at most kMaxLevelString bytes.
    std::optional<std::string> LevelString(const std::string& name);

    const std::string& problem() const { return problem_; }

  private:
    const std::string* Find(const std::string& name);
    void Refuse(const std::string& name, const std::string& why);

    const std::multimap<std::string, std::string>& fields_;
    std::string problem_;
};

}  // namespace config_server
