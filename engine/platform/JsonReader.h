#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// How reading one field of a JSON object went.
enum class JsonStatus { Ok, Missing, WrongType };

// One typed field: its value when status is Ok, else the value type's default.
template <class T>
struct JsonField {
    JsonStatus status = JsonStatus::Missing;
    T value{};

    bool ok() const { return status == JsonStatus::Ok; }
};

// A JSON object from outside (a server reply), read without exceptions. Parse refuses texts over
// kMaxBytes, anything but whitespace after the document (a NUL byte included), and documents nested
// deeper than kMaxDepth (stopped while parsing, before anything deeper is built); its log line quotes
// at most 80 bytes of the text, escaped. The typed readers report a missing field or one of another
// type instead of throwing.
class JsonReader {
  public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 16;

    // The document's top-level object; nothing, with one log line, when the text is refused or is
    // not an object.
    static std::optional<JsonReader> Parse(std::string_view text);

    bool Has(std::string_view key) const;
    // A whole number that fits an int (a fraction, a bool or a number out of range is WrongType).
    JsonField<int> Int(std::string_view key) const;
    JsonField<std::string> String(std::string_view key) const;

  private:
    explicit JsonReader(std::shared_ptr<const nlohmann::json> object) : object_(std::move(object)) {}

    const nlohmann::json* Find(std::string_view key) const;

    std::shared_ptr<const nlohmann::json> object_;
};

}  // namespace engine
