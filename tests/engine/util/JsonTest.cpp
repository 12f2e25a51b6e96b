/*
 * Pins down how the Json helpers treat text and values that do not fit: parsing reports failure
 * through its return value and an optional message, typed reads fall back to the caller's default,
 * and dumping copes with bytes that are not UTF-8. The float test chains the helpers, passing a
 * value through FromFloat, Dump, TryParse and Get and expecting it back exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/util/Json.h"

namespace {

using engine::Json;
using nlohmann::json;

TEST(JsonTest, TryParseReportsErrorsWithoutThrowing) {
    json out = {{"kept", 1}};
    std::string error;
    const char* bad[] = {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"};
    for (const char* text : bad) {
        // Cleared for each text so that a message left by the previous one cannot satisfy the
        // check below.
        error.clear();
        EXPECT_FALSE(Json::TryParse(text, out, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(out, (json{{"kept", 1}})) << "output untouched on failure: " << text;
    }
    EXPECT_FALSE(Json::TryParse("{", out));  // error pointer is optional
    ASSERT_TRUE(Json::TryParse("{\"name\":\"Île\",\"n\":[1,2]}", out, &error));
    EXPECT_EQ(out["name"], "Île");
}

TEST(JsonTest, GetFallsBackOnMissingKeyOrWrongType) {
    const json j = json::parse(R"({"i": 5, "f": 2.5, "s": "x", "b": true, "neg": -3, "arr": [1]})");
    EXPECT_EQ(Json::Get<int>(j, "i", 0), 5);
    EXPECT_EQ(Json::Get<int>(j, "missing", 7), 7);
    EXPECT_EQ(Json::Get<int>(j, "s", 7), 7);
    EXPECT_EQ(Json::Get<int>(j, "f", 7), 7);  // a fraction is not silently truncated
    EXPECT_EQ(Json::Get<int>(j, "b", 7), 7);
    EXPECT_FLOAT_EQ(Json::Get<float>(j, "f", 0), 2.5f);
    EXPECT_FLOAT_EQ(Json::Get<float>(j, "i", 0), 5.0f);  // whole numbers read as floats
    EXPECT_EQ(Json::Get<std::string>(j, "s", "d"), "x");
    EXPECT_EQ(Json::Get<std::string>(j, "i", "d"), "d");
    EXPECT_EQ(Json::Get<bool>(j, "b", false), true);
    EXPECT_EQ(Json::Get<bool>(j, "i", false), false);
    EXPECT_EQ(Json::Get<long long>(j, "neg", 0), -3);
    EXPECT_EQ(Json::Get<int>(json::array({1}), "i", 9), 9);  // not an object
    EXPECT_EQ((Json::Get<std::vector<int>>(j, "arr", {})), std::vector<int>{1});
    EXPECT_EQ((Json::Get<std::vector<int>>(j, "s", {4})), std::vector<int>{4});
}

TEST(JsonTest, FloatsSurviveARoundTripThroughText) {
    const float values[] = {0.1f,   1.0f,        -0.0f, 3.4028235e38f, 1.17549435e-38f,
                            1e-45f, 16777217.0f, 0.3f,  2.675f};
    for (float v : values) {
        const std::string text = Json::Dump(json{{"v", Json::FromFloat(v)}});
        json back;
        ASSERT_TRUE(Json::TryParse(text, back)) << text;
        // NAN compares unequal to everything, itself included, so falling back to the default
        // fails here whatever v is.
        EXPECT_EQ(Json::Get<float>(back, "v", NAN), v) << text;
        // Whole values such as 1.0f must keep a decimal point or exponent in the text, because a
        // bare 1 would be parsed as an integer.
        EXPECT_TRUE(back["v"].is_number_float()) << text;
    }
    // Plain widening of 0.1f to double would print as 0.10000000149011612.
    EXPECT_EQ(Json::Dump(Json::FromFloat(0.1f)), "0.1");
}

TEST(JsonTest, DumpDoesNotThrowOnInvalidUtf8) {
    // The literal is split because b is a hex digit and would otherwise be taken into the \xff
    // escape.
    const json j = std::string(
        "a\xff"
        "b");
    std::string out;
    EXPECT_NO_THROW(out = Json::Dump(j));
    EXPECT_NE(out.find('a'), std::string::npos);
}

}  // namespace
