/*
 * Converts between JSON text and Json values. Parse runs a recursive-descent parser that moves a
 * single offset forward and throws at the first syntax error. Dump walks the value recursively and
 * appends to one string. Set and Push build the containers, for the parser as well as for callers.
 */
#include "tools/bake/Json.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bake {

namespace {

// Views the text without copying it, so the text must outlive the parser. Each successful parse
// method leaves pos_ just past what it read, which is where the next one carries on.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Only white space may follow the single top-level value: "{} x" fails with trailing
    // characters at offset 3.
    Json ParseDocument() {
        Json value = ParseValue();
        SkipSpace();
        if (pos_ != text_.size()) {
            Fail("trailing characters");
        }
        return value;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON " + what + " at offset " + std::to_string(pos_));
    }

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    // White space stays skipped even when the character does not match, which does no harm between
    // tokens.
    bool Consume(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        if (!Consume(c)) {
            Fail(std::string("expected '") + c + "'");
        }
    }

    // Compares a prefix only. In "trueish" it takes "true" and leaves "ish" for the caller to
    // reject.
    bool ConsumeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    Json ParseValue() {
        SkipSpace();
        if (pos_ >= text_.size()) {
            Fail("unexpected end");
        }
        const char c = text_[pos_];
        if (c == '{') {
            return ParseObject();
        }
        if (c == '[') {
            return ParseArray();
        }
        if (c == '"') {
            return Json(ParseString());
        }
        if (ConsumeWord("true")) {
            return Json(true);
        }
        if (ConsumeWord("false")) {
            return Json(false);
        }
        if (ConsumeWord("null")) {
            return Json();
        }
        // Whatever starts no other kind of value is tried as a number, so a stray character is
        // reported from there.
        return ParseNumber();
    }

    Json ParseObject() {
        Expect('{');
        Json object = Json::MakeObject();
        if (Consume('}')) {
            return object;
        }
        do {
            // ParseString expects the quote at pos_ and skips no space itself. A comma must lead
            // to another key, so {"a":1,} fails here with "expected a string".
            SkipSpace();
            std::string key = ParseString();
            Expect(':');
            // A repeated key replaces the earlier value and keeps that key's first position.
            object.Set(std::move(key), ParseValue());
        } while (Consume(','));
        Expect('}');
        return object;
    }

    Json ParseArray() {
        Expect('[');
        Json array = Json::MakeArray();
        if (Consume(']')) {
            return array;
        }
        do {
            array.Push(ParseValue());
        } while (Consume(','));
        Expect(']');
        return array;
    }

    std::string ParseString() {
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            Fail("expected a string");
        }
        ++pos_;
        std::string out;
        // Bytes between the quotes are copied unchanged, so UTF-8 text passes through without
        // decoding.
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c == '\\') {
                if (pos_ >= text_.size()) {
                    Fail("unfinished escape");
                }
                const char escaped = text_[pos_++];
                switch (escaped) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case '"':
                    case '\\':
                    case '/':
                        c = escaped;
                        break;
                    default:
                        Fail("unsupported escape");
                }
            }
            out += c;
        }
        if (pos_ >= text_.size()) {
            Fail("unterminated string");
        }
        ++pos_;
        return out;
    }

    Json ParseNumber() {
        const std::size_t start = pos_;
        // Gathers every character that may occur in a number and leaves the grammar to stod. For
        // "1-2" stod stops after one of three characters, so the text is refused below.
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
                text_[pos_] == '+' || text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
        }
        if (start == pos_) {
            Fail("unexpected character");
        }
        const std::string digits(text_.substr(start, pos_ - start));
        std::size_t used = 0;
        double value = 0;
        try {
            value = std::stod(digits, &used);
        } catch (const std::exception&) {
            // Covers both text without a number and a value out of range. The digits are never
            // empty here, so zero always fails the comparison that follows.
            used = 0;
        }
        if (used != digits.size()) {
            // Moves back so that the error names the start of the number, not its end.
            pos_ = start;
            Fail("malformed number");
        }
        return Json(value);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Writes three escapes, all of which ParseString reads back; other bytes go out as they are.
void AppendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double value) {
    // Whole values print without a fraction, so 64.0 becomes 64; the bound keeps the cast within
    // the range of long long. Others keep six significant digits: 1234.5678 becomes 1234.57.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        out += std::to_string(static_cast<long long>(value));
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out += buffer;
}

void AppendIndent(std::string& out, int indent) {
    out.append(static_cast<std::size_t>(indent) * 2, ' ');
}

}  // namespace

Json Json::Parse(std::string_view text) {
    return Parser(text).ParseDocument();
}

// Searches in insertion order. The pointer leads into this object's storage, so adding a member
// may invalidate it.
const Json* Json::Find(std::string_view key) const {
    if (!IsObject()) {
        return nullptr;
    }
    for (const auto& [name, value] : AsObject()) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

Json& Json::Set(std::string key, Json value) {
    if (IsNull()) {
        value_ = Object{};
    }
    // Throws std::bad_variant_access when the value is neither null nor an object.
    auto& object = std::get<Object>(value_);
    for (auto& [name, existing] : object) {
        if (name == key) {
            existing = std::move(value);
            return existing;
        }
    }
    object.emplace_back(std::move(key), std::move(value));
    // The returned reference lasts only until another new key makes the vector grow.
    return object.back().second;
}

void Json::Push(Json value) {
    if (IsNull()) {
        value_ = Array{};
    }
    // As in Set, a value of another kind makes std::get throw.
    std::get<Array>(value_).push_back(std::move(value));
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out, 0);
    out += '\n';
    return out;
}

// Objects whose members are all scalars go on one line: region tables stay one region per line.
void Json::DumpTo(std::string& out, int indent) const {
    if (std::holds_alternative<std::monostate>(value_)) {
        out += "null";
    } else if (const bool* flag = std::get_if<bool>(&value_)) {
        out += *flag ? "true" : "false";
    } else if (IsNumber()) {
        AppendNumber(out, AsNumber());
    } else if (IsString()) {
        AppendEscaped(out, AsString());
    } else {
        const bool isObject = IsObject();
        const std::size_t size = isObject ? AsObject().size() : AsArray().size();
        // Arrays follow the same rule as objects: [1, 2] stays on one line, while an array holding
        // an object puts each item on its own line. Empty containers count as flat and come out as
        // {} or [].
        bool flat = true;
        for (std::size_t i = 0; i < size; ++i) {
            const Json& item = isObject ? AsObject()[i].second : AsArray()[i];
            flat = flat && !item.IsArray() && !item.IsObject();
        }
        out += isObject ? '{' : '[';
        for (std::size_t i = 0; i < size; ++i) {
            out += i == 0 ? "" : ",";
            if (flat) {
                out += i == 0 ? "" : " ";
            } else {
                out += '\n';
                AppendIndent(out, indent + 1);
            }
            if (isObject) {
                AppendEscaped(out, AsObject()[i].first);
                out += ": ";
                AsObject()[i].second.DumpTo(out, indent + 1);
            } else {
                AsArray()[i].DumpTo(out, indent + 1);
            }
        }
        if (!flat && size > 0) {
            out += '\n';
            AppendIndent(out, indent);
        }
        out += isObject ? '}' : ']';
    }
}

}  // namespace bake
