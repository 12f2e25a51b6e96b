/*
 * Wraps nlohmann::json so that malformed text and invalid UTF-8 do not throw, and floats keep
 * their short decimal form.
 */
#include "engine/util/Json.h"

#include <charconv>

namespace engine {

bool Json::TryParse(std::string_view text, nlohmann::json& out, std::string* error) {
    try {
        // Parsed into a local first, so an exception cannot leave out half filled.
        nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end());
        out = std::move(parsed);
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string Json::Dump(const nlohmann::json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Json::FromFloat(float value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // The plainly widened value remains if to_chars fails.
    double d = value;
    if (r.ec == std::errc()) std::from_chars(buf, r.ptr, d);
    return nlohmann::json(d);
}

}  // namespace engine
