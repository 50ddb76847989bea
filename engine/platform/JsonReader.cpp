#include "engine/platform/JsonReader.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Outside text as a log line may show it: at most kQuotedBytes from `from`, in double quotes, a quote
// or backslash escaped, control bytes and bytes outside ASCII as \xNN, and "..." where the text goes
// on beyond the quote.
std::string Quoted(std::string_view text, std::size_t from) {
    constexpr std::size_t kQuotedBytes = 80;
    const std::string_view shown = text.substr(std::min(from, text.size()), kQuotedBytes);
    std::string quoted = from > 0 ? "...\"" : "\"";
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte >= 0x20 && byte < 0x7f) {
            quoted += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        }
    }
    quoted += '"';
    if (from + shown.size() < text.size()) {
        quoted += "...";
    }
    return quoted;
}

// "byte N" (counted from 1) and the text around it, ending a little after it.
std::string Where(std::string_view text, std::size_t position) {
    constexpr std::size_t kShownBefore = 40;
    const std::size_t from = position > kShownBefore ? position - kShownBefore : 0;
    return "byte " + std::to_string(position) + ", near " + Quoted(text, from);
}

// Walks the document without building it, stopping the parse as soon as it nests too deep or a
// syntax error comes up (content after the document included); only a document this pass accepts
// is then built.
class DepthCheck final : public nlohmann::json_sax<json> {
  public:
    explicit DepthCheck(std::string_view text) : text_(text) {}

    // Why the text is refused; empty when it is not.
    std::string problem;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    // The parser's own message is not logged: it quotes the offending token raw and whole.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        problem = "not valid JSON at " + Where(text_, position);
        return false;
    }

  private:
    bool Enter() {
        if (++depth_ > JsonReader::kMaxDepth) {
            problem = "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
            return false;
        }
        return true;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    std::string_view text_;
    int depth_ = 0;
};

std::optional<std::string> Refusal(std::string_view text) {
    if (text.size() > JsonReader::kMaxBytes) {
        return "larger than " + std::to_string(JsonReader::kMaxBytes) + " bytes";
    }
    // The parser takes a NUL byte for the end of the input and would accept "{}\0anything"; JSON
    // has no place for one, not even inside a string.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return "a NUL byte at " + Where(text, nul + 1);
    }
    DepthCheck check(text);
    json::sax_parse(text, &check);
    return check.problem.empty() ? std::nullopt : std::optional<std::string>(check.problem);
}

}  // namespace

std::optional<JsonReader> JsonReader::Parse(std::string_view text) {
    try {
        if (const std::optional<std::string> refusal = Refusal(text)) {
            Log::Warning("JSON refused: " + *refusal);
            return std::nullopt;
        }
        auto document = std::make_shared<json>(json::parse(text, nullptr, false));
        if (!document->is_object()) {
            Log::Warning("JSON refused: the document is not an object: " + Quoted(text, 0));
            return std::nullopt;
        }
        return JsonReader(std::move(document));
    } catch (const std::exception& error) {
        Log::Warning(std::string("JSON refused: ") + error.what());
        return std::nullopt;
    }
}

const json* JsonReader::Find(std::string_view key) const {
    const auto found = object_->find(key);
    return found == object_->end() ? nullptr : &*found;
}

bool JsonReader::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

JsonField<int> JsonReader::Int(std::string_view key) const {
    const json* value = Find(key);
    if (value == nullptr) {
        return {};
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<json::number_unsigned_t>();
        if (number <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return {JsonStatus::Ok, static_cast<int>(number)};
        }
    } else if (value->is_number_integer()) {
        const auto number = value->get<json::number_integer_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return {JsonStatus::Ok, static_cast<int>(number)};
        }
    }
    return {JsonStatus::WrongType, 0};
}

JsonField<std::string> JsonReader::String(std::string_view key) const {
    const json* value = Find(key);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        return {JsonStatus::WrongType, {}};
    }
    return {JsonStatus::Ok, value->get_ref<const json::string_t&>()};
}

}  // namespace engine
