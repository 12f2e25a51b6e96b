/*
 * Turns JSON text into a layout: Parse checks for an object, then reads the positions through
 * ReadVector, stopping at the first bad one and passing its reason up.
 */
#include "mScript/WelfareTime/WelfareTimeData.h"

#include "engine/util/Json.h"

namespace {

bool ReadVector(const nlohmann::json& j, const char* key, engine::Vector2& out, std::string* error) {
    const auto it = j.find(key);
    // A missing key is no error; the field keeps its default.
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        if (error) *error = std::string(key) + " is not [x, y]";
        return false;
    }
    out = engine::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
    return true;
}

}  // namespace

bool WelfareTimeData::Parse(const std::string& text, WelfareTimeData& out, std::string* error) {
    nlohmann::json j;
    if (!engine::Json::TryParse(text, j) || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    // Filled aside and moved out at the end, so a failure leaves out untouched.
    WelfareTimeData d;
    d.bg = engine::Json::Get<std::string>(j, "bg", "");
    if (!ReadVector(j, "bgPos", d.bgPos, error) || !ReadVector(j, "closeBttonPos", d.closeBttonPos, error) ||
        !ReadVector(j, "playBttonPos", d.playBttonPos, error) || !ReadVector(j, "timePos", d.timePos, error))
        return false;
    out = std::move(d);
    return true;
}
