#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Non-throwing helpers over nlohmann::json for data read from files and the network.
class Json {
  public:
    // False (and the parser's message in error) on malformed text; out is then left unchanged.
    static bool TryParse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

    // Serialises without throwing: invalid UTF-8 in strings is replaced. indent < 0 gives one line.
    static std::string Dump(const nlohmann::json& j, int indent = -1);

    // A float stored as the double of its shortest decimal form, so it is written as "0.1" rather
    // than "0.10000000149011612" and reads back to the same float.
    static nlohmann::json FromFloat(float value);

    // The value at key when j is an object holding it with a fitting type; def otherwise.
    template <typename T>
    static T Get(const nlohmann::json& j, std::string_view key, T def) {
        if (!j.is_object()) return def;
        const auto it = j.find(key);
        if (it == j.end()) return def;
        return As<T>(*it, std::move(def));
    }

    // The value itself when its type fits; def otherwise.
    template <typename T>
    static T As(const nlohmann::json& v, T def) {
        if constexpr (std::is_same_v<T, bool>) {
            return v.is_boolean() ? v.get<bool>() : def;
        } else if constexpr (std::is_integral_v<T>) {
            if (v.is_number_integer()) return v.get<T>();
            return def;
        } else if constexpr (std::is_floating_point_v<T>) {
            return v.is_number() ? static_cast<T>(v.get<double>()) : def;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v.is_string() ? v.get<std::string>() : def;
        } else {
            try {
                return v.get<T>();
            } catch (const nlohmann::json::exception&) {
                return def;
            }
        }
    }
};

}  // namespace engine
