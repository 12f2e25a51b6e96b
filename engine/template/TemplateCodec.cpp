/*
 * Holds the helpers behind the value compiler that need no template: two read number lists and
 * colours out of JSON, the others word the messages for what does not fit. The readers only return
 * false and leave the reporting to their caller.
 */
#include "engine/template/TemplateCodec.h"

#include "engine/ui/RichText.h"

namespace engine::template_detail {

std::string KindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            // is_number_integer covers signed and unsigned alike, so 3 and -3 are whole numbers
            // while 3.0 is a number.
            return j.is_number_integer() ? "a whole number" : "a number";
    }
}

// The result is always false, so a caller can report and fail in one return.
bool WrongKind(CompileContext& cc, const char* expected, const nlohmann::json& j) {
    cc.Error(std::string("wrong kind: ") + expected + " is needed, not " + KindOf(j));
    return false;
}

std::string HasNo(const GameObject& go, std::type_index type) {
    return "\"" + go.name() + "\" has no " + TemplateRegistry::Label(type);
}

// `out` needs room for maxCount floats. Slots past the end of the list keep the caller's values,
// which serve as defaults; a failure midway leaves the earlier slots written.
bool ReadFloats(const nlohmann::json& j, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Only the hex forms: colour names would hide typos.
        if (!s.starts_with('#') || (s.size() != 7 && s.size() != 9)) return false;
        if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
        std::uint8_t r = 0, g = 0, b = 0, a = 255;
        if (!RichText::ParseColor(s, r, g, b, a)) return false;
        out = Color::FromBytes(r, g, b, a);
        return true;
    }
    // A list of three leaves alpha at 1.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, 3, 4, f)) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

}  // namespace engine::template_detail
