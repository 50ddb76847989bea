/*
 * Checks JsonReader in two halves: which texts Parse accepts, and what the typed readers return
 * from an accepted one. Refusals are compared with the exact log line, since the position and the
 * quoted excerpt in it are what a maintainer has to go by. The size and depth limits are tested
 * from both sides, at the limit and one past it, with documents built from the reader's own
 * constants.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JsonReader.h"

namespace {

using engine::JsonReader;
using engine::JsonStatus;

// Documents nested to the given depth, the top-level object counting as depth 1.
std::string NestedObjects(int depth) {
    // Depth 3 gives {"a":{"a":{}}}: two opened levels around an innermost empty object. The depth
    // must be at least 1, as depth - 1 is used as a length.
    std::string text;
    for (int level = 1; level < depth; ++level) {
        text += "{\"a\":";
    }
    return text + "{}" + std::string(depth - 1, '}');
}

std::string NestedArrays(int depth) {
    // The enclosing object takes one level, so depth 3 gives {"a":[[]]}, with two arrays.
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(JsonReaderTest, DocumentsAreRefusedWithOneLogLine) {
    using namespace std::string_literals;
    // The wrapper {"p":" and "} takes 6 + 2 = 8 bytes, so this padding fills a document exactly to
    // the cap. The case below adds one more x, making 65537 bytes.
    const std::string padding(JsonReader::kMaxBytes - 8, 'x');
    const std::string tags(100, '<');
    struct Case {
        std::string name;
        std::string text;
        std::string logLine;
    };
    // Positions count bytes from 1: in {"state":} the brace that should have been a value is byte
    // 10. The excerpt's 80 bytes are counted before escaping: for the bad byte 109 it takes 39
    // bytes before it (37 "<", a quote and a comma) and 41 from it on. Dots mark a side where text
    // was left out. The texts with a NUL need the s suffix, without which they would end at it.
    // The unterminated one is 60005 bytes, below the size cap, so only the depth limit can stop
    // it.
    const Case cases[] = {
        {"empty", "", R"(JSON refused: not valid JSON at byte 1, near "")"},
        {"syntax", R"({"state":})", R"(JSON refused: not valid JSON at byte 10, near "{\"state\":}")"},
        {"a second document", "{} {}", R"(JSON refused: not valid JSON at byte 4, near "{} {}")"},
        {"bad utf-8", "{\"s\":\"\xff\"}",
         R"(JSON refused: not valid JSON at byte 7, near "{\"s\":\"\xff\"}")"},
        {"control byte and backslash in a string", "{\"s\":\"\x01\\\"}",
         R"(JSON refused: not valid JSON at byte 7, near "{\"s\":\"\x01\\\"}")"},
        // The parser would stop at a NUL as at the end of the text and accept what came before.
        {"nul after the document", "{}\0garbage"s,
         R"(JSON refused: a NUL byte at byte 3, near "{}\x00garbage")"},
        {"nul after spaces", "{\"a\":1} \0"s, R"(JSON refused: a NUL byte at byte 9, near "{\"a\":1} \x00")"},
        {"nul in a string", "{\"a\":\"x\0y\"}"s,
         R"(JSON refused: a NUL byte at byte 8, near "{\"a\":\"x\x00y\"}")"},
        // Long bad input is quoted 80 bytes at most, around the place the parse stopped.
        {"a page of markup", "<html>" + tags,
         R"(JSON refused: not valid JSON at byte 1, near "<html>)" + tags.substr(0, 74) + R"("...)"},
        {"a bad byte deep inside", R"({"p":")" + tags + R"(",)" + tags + "}",
         R"(JSON refused: not valid JSON at byte 109, near ...")" + tags.substr(0, 37) + R"(\",)" +
             tags.substr(0, 41) + R"("...)"},
        {"array at the top", "[1,2]", R"(JSON refused: the document is not an object: "[1,2]")"},
        {"string at the top", R"("success")",
         R"(JSON refused: the document is not an object: "\"success\"")"},
        {"over the size cap", "{\"p\":\"" + padding + "x\"}", "JSON refused: larger than 65536 bytes"},
        {"arrays too deep", NestedArrays(JsonReader::kMaxDepth + 1),
         "JSON refused: nested deeper than 16 levels"},
        {"objects too deep", NestedObjects(JsonReader::kMaxDepth + 1),
         "JSON refused: nested deeper than 16 levels"},
        // Unterminated and enormous: the parse stops at the depth limit, long before the end.
        {"deep and unterminated", "{\"a\":" + std::string(60000, '['),
         "JSON refused: nested deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log for each case, so the comparison proves one line and no more.
        engine::CaptureLog log;
        EXPECT_EQ(JsonReader::Parse(c.text), std::nullopt);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logLine});
    }
}

TEST(JsonReaderTest, DocumentsAtTheLimitsAreRead) {
    engine::CaptureLog log;
    // One x fewer than the refused document above, hence exactly at the cap.
    const std::string atCap = "{\"p\":\"" + std::string(JsonReader::kMaxBytes - 8, 'x') + "\"}";
    ASSERT_EQ(atCap.size(), JsonReader::kMaxBytes);
    EXPECT_TRUE(JsonReader::Parse(atCap));
    EXPECT_TRUE(JsonReader::Parse(NestedArrays(JsonReader::kMaxDepth)));
    EXPECT_TRUE(JsonReader::Parse(NestedObjects(JsonReader::kMaxDepth)));
    // Whitespace after the document is fine, unlike a second document there.
    EXPECT_TRUE(JsonReader::Parse("{\"a\":1}\r\n"));
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST(JsonReaderTest, TypedReadersReportMissingAndWrongTypes) {
    // The nested object repeats the key "type" with another value, so reading 1 shows that only
    // the top level is searched.
    const std::optional<JsonReader> reply = JsonReader::Parse(
        R"({"type":1,"neg":-3,"big":3000000000,"small":-3000000000,"frac":1.5,"flag":true,
            "state":"success","empty":"","number text":"12","none":null,"obj":{"type":2},"list":[1]})");
    ASSERT_TRUE(reply);
    // A key holding null is present: Has is true, and Int reports WrongType, not Missing.
    EXPECT_TRUE(reply->Has("none"));
    EXPECT_FALSE(reply->Has("missing"));

    struct IntCase {
        const char* key;
        JsonStatus status;
        int value;
    };
    // Numbers are neither clamped nor rounded: 3000000000 is above an int's 2147483647, and 1.5
    // has a fraction, so both are WrongType. Whenever the status is not Ok the value is 0.
    for (const IntCase& c :
         {IntCase{"type", JsonStatus::Ok, 1}, IntCase{"neg", JsonStatus::Ok, -3},
          IntCase{"big", JsonStatus::WrongType, 0}, IntCase{"small", JsonStatus::WrongType, 0},
          IntCase{"frac", JsonStatus::WrongType, 0}, IntCase{"flag", JsonStatus::WrongType, 0},
          IntCase{"number text", JsonStatus::WrongType, 0}, IntCase{"none", JsonStatus::WrongType, 0},
          IntCase{"obj", JsonStatus::WrongType, 0}, IntCase{"missing", JsonStatus::Missing, 0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(reply->Int(c.key).status, c.status);
        EXPECT_EQ(reply->Int(c.key).value, c.value);
    }
    EXPECT_EQ(reply->String("state").value, "success");
    // An empty string is a value like any other, so callers must look at the status to tell it
    // from a missing one.
    EXPECT_TRUE(reply->String("empty").ok());
    EXPECT_EQ(reply->String("number text").value, "12");
    EXPECT_EQ(reply->String("type").status, JsonStatus::WrongType);
    EXPECT_EQ(reply->String("list").status, JsonStatus::WrongType);
    EXPECT_EQ(reply->String("missing").status, JsonStatus::Missing);
}

}  // namespace
