#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/JsonReader.h"
#include "engine/scene/Log.h"

namespace {

using engine::JsonReader;
using engine::JsonStatus;

// Documents nested to the given depth, the top-level object counting as depth 1.
std::string NestedObjects(int depth) {
    std::string text;
    for (int level = 1; level < depth; ++level) {
        text += "{\"a\":";
    }
    return text + "{}" + std::string(depth - 1, '}');
}

std::string NestedArrays(int depth) {
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

TEST(JsonReaderTest, DocumentsAreRefusedWithOneLogLine) {
    const std::string padding(JsonReader::kMaxBytes - 8, 'x');
    struct Case {
        std::string name;
        std::string text;
        std::string logLine;
    };
    const Case cases[] = {
        {"empty", "", "JSON refused: "},
        {"syntax", "{\"state\":}", "JSON refused: "},
        {"trailing text", "{} {}", "JSON refused: "},
        {"bad utf-8", "{\"s\":\"\xff\"}", "JSON refused: "},
        {"array at the top", "[1,2]", "JSON refused: the document is not an object"},
        {"string at the top", "\"success\"", "JSON refused: the document is not an object"},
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
        engine::CaptureLog log;
        EXPECT_EQ(JsonReader::Parse(c.text), std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Texts()[0].starts_with(c.logLine)) << log.Texts()[0];
    }
}

TEST(JsonReaderTest, DocumentsAtTheLimitsAreRead) {
    engine::CaptureLog log;
    const std::string atCap = "{\"p\":\"" + std::string(JsonReader::kMaxBytes - 8, 'x') + "\"}";
    ASSERT_EQ(atCap.size(), JsonReader::kMaxBytes);
    EXPECT_TRUE(JsonReader::Parse(atCap));
    EXPECT_TRUE(JsonReader::Parse(NestedArrays(JsonReader::kMaxDepth)));
    EXPECT_TRUE(JsonReader::Parse(NestedObjects(JsonReader::kMaxDepth)));
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST(JsonReaderTest, TypedReadersReportMissingAndWrongTypes) {
    const std::optional<JsonReader> reply = JsonReader::Parse(
        R"({"type":1,"neg":-3,"big":3000000000,"small":-3000000000,"frac":1.5,"flag":true,
            "state":"success","empty":"","number text":"12","none":null,"obj":{"type":2},"list":[1]})");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Has("none"));
    EXPECT_FALSE(reply->Has("missing"));

    struct IntCase {
        const char* key;
        JsonStatus status;
        int value;
    };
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
    EXPECT_TRUE(reply->String("empty").ok());
    EXPECT_EQ(reply->String("number text").value, "12");
    EXPECT_EQ(reply->String("type").status, JsonStatus::WrongType);
    EXPECT_EQ(reply->String("list").status, JsonStatus::WrongType);
    EXPECT_EQ(reply->String("missing").status, JsonStatus::Missing);
}

}  // namespace
