/*
 * Runs text through JsonReader::Parse and checks it on both sides of its limits. A table holds
 * inputs that have to throw JsonReadError, each with the kind, path and message expected. The
 * second test holds near neighbours of those inputs that have to load: a key repeated in different
 * objects, comments, and nesting at exactly MaxDepth. One level above MaxDepth then has to fail.
 */
#include "engine/reflect/JsonReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Kind = JsonReadError::Kind;

TEST(JsonReader, RefusesWhatWouldBeReadWrongOrWithoutBound) {
    struct Case {
        std::string text;
        Kind kind;
        std::string path, message;
    };
    const Case cases[] = {
        {R"({"Troopers": 2, "Troopers": 20})", Kind::DuplicateKey, "Troopers", "duplicate key 'Troopers'"},
        {R"({"Waves": [{"Troopers": 1}, {"Archers": 1, "Troopers": 2, "Troopers": 3}]})", Kind::DuplicateKey,
         "Waves[1].Troopers", "duplicate key 'Troopers'"},
        {R"([[1, 2], {"a": {"b": 1e400}}])", Kind::NumberOutOfRange, "[1].a.b", "the number '1e400' is out of range"},
        {R"({"a": [1, 2, -1e999]})", Kind::NumberOutOfRange, "a[2]", "the number '-1e999' is out of range"},
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", Kind::Syntax, "", "invalid JSON at line 3, column 11: syntax error while parsing value - invalid literal"},
        {std::string(300, '[') + std::string(300, ']'), Kind::TooDeep, std::string(), "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            JsonReader::Parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.GetKind(), c.kind);
            // The path at this depth is hundreds of characters long, so the table leaves it empty
            // and the next test checks its length.
            if (c.kind != Kind::TooDeep) {
                EXPECT_EQ(error.JsonPath(), c.path);
            }
            // Matching a part leaves room for more text around it, such as the rest of the
            // parser's syntax message.
            EXPECT_THAT(error.Message(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST(JsonReader, ReadsTheSameKeyInDifferentObjectsCommentsAndTheDeepestAllowedNesting) {
    nlohmann::json parsed = JsonReader::Parse(R"(// waves
        {"Waves": [{"Troopers": 2}, {"Troopers": 20}], "Troopers": 1 /* total */})");
    EXPECT_EQ(parsed["Waves"][1]["Troopers"], 20);
    EXPECT_EQ(parsed["Troopers"], 1);
    const int deepest = JsonReader::MaxDepth;
    EXPECT_NO_THROW(JsonReader::Parse(std::string(deepest, '[') + std::string(deepest, ']')));
    try {
        JsonReader::Parse(std::string(deepest + 1, '[') + std::string(deepest + 1, ']'));
        ADD_FAILURE() << "one level more parsed";
    } catch (const JsonReadError& error) {
        // The outermost array is the root and adds no step, so the refused array sits behind
        // MaxDepth steps of three characters.
        EXPECT_EQ(error.JsonPath().size(), 3u * deepest);  // "[0]" per open array
    }
}

}  // namespace
}  // namespace engine
