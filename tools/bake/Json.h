#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bake {

// A JSON value small enough for asset metadata. Objects keep their keys in insertion order so that the
// written files read in the order they were built and come out byte for byte the same every bake.
class Json {
  public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(bool value) : value_(value) {}
    Json(int value) : value_(static_cast<double>(value)) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(Array value) : value_(std::move(value)) {}
    Json(Object value) : value_(std::move(value)) {}

    static Json MakeObject() { return Json(Object{}); }
    static Json MakeArray() { return Json(Array{}); }

    // Parses `text`; a syntax error throws std::runtime_error naming the offset.
    static Json Parse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNumber() const { return std::holds_alternative<double>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<Array>(value_); }
    bool IsObject() const { return std::holds_alternative<Object>(value_); }

    double AsNumber() const { return std::get<double>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    const Array& AsArray() const { return std::get<Array>(value_); }
    const Object& AsObject() const { return std::get<Object>(value_); }

    // Object member by key, or nullptr when this is no object or has no such key.
    const Json* Find(std::string_view key) const;
    // Sets or replaces an object member; turns a null value into an object first.
    Json& Set(std::string key, Json value);
    // Appends to an array; turns a null value into an array first.
    void Push(Json value);

    // Indented text with a final newline.
    std::string Dump() const;

  private:
    void DumpTo(std::string& out, int indent) const;

    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

}  // namespace bake
