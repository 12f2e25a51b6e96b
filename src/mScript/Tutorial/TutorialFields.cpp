/*
 * Copies named JSON fields into typed variables, one overload per type. Each overload looks the
 * key up through Find and leaves the target alone when nothing is found; a value that cannot be
 * converted throws, and the caller has to catch it. Item types and options accept either a name or
 * a number, both checked against the known members.
 */
#include "mScript/Tutorial/TutorialFields.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "mScript/Tutorial/TutorialState.h"

namespace TutorialFields {

namespace {

const nlohmann::json* Find(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    // An explicit null counts as absent, so the default stays. On a value that is not an object,
    // find also gives end().
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

std::vector<float> Floats(const nlohmann::json& v, std::size_t max) {
    if (!v.is_array() || v.size() > max)
        throw std::runtime_error("expected an array of at most " + std::to_string(max) + " numbers");
    std::vector<float> out;
    for (const auto& e : v)
        out.push_back(e.get<float>());
    // Pads to the full length so callers can index without checks: [5] with max 3 becomes 5, 0, 0.
    out.resize(max, 0.0f);
    return out;
}

}  // namespace

void Get(const nlohmann::json& j, const char* key, bool& out) {
    if (const auto* v = Find(j, key)) out = v->get<bool>();
}
void Get(const nlohmann::json& j, const char* key, int& out) {
    if (const auto* v = Find(j, key)) out = v->get<int>();
}
void Get(const nlohmann::json& j, const char* key, float& out) {
    if (const auto* v = Find(j, key)) out = v->get<float>();
}
void Get(const nlohmann::json& j, const char* key, std::string& out) {
    if (const auto* v = Find(j, key)) out = v->get<std::string>();
}
void Get(const nlohmann::json& j, const char* key, std::vector<int>& out) {
    if (const auto* v = Find(j, key)) out = v->get<std::vector<int>>();
}
void Get(const nlohmann::json& j, const char* key, engine::Vector3& out) {
    if (const auto* v = Find(j, key)) {
        const auto f = Floats(*v, 3);
        out = {f[0], f[1], f[2]};
    }
}
void Get(const nlohmann::json& j, const char* key, engine::Vector2& out) {
    if (const auto* v = Find(j, key)) {
        const auto f = Floats(*v, 2);
        out = {f[0], f[1]};
    }
}
void Get(const nlohmann::json& j, const char* key, ItemType& out) {
    if (const auto* v = Find(j, key)) out = ParseItemType(*v);
}
void Get(const nlohmann::json& j, const char* key, Option& out) {
    const auto* v = Find(j, key);
    if (v == nullptr) return;
    if (v->is_string()) {
        const auto s = v->get<std::string>();
        // The match is exact and case-sensitive, so "and" is refused.
        if (s != "OR" && s != "AND") throw std::runtime_error("unknown option " + s);
        out = s == "AND" ? Option::AND : Option::OR;
        return;
    }
    const int n = v->get<int>();
    // The range is checked before the cast, so no value outside the enum gets through.
    if (n != 0 && n != 1) throw std::runtime_error("unknown option " + std::to_string(n));
    out = static_cast<Option>(n);
}

ItemType ParseItemType(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto s = value.get<std::string>();
        // Compares against each member's name in turn, so a new member is accepted once
        // kItemTypeCount and ItemTypeName cover it.
        for (int i = 0; i < kItemTypeCount; ++i)
            if (ItemTypeName(static_cast<ItemType>(i)) == s) return static_cast<ItemType>(i);
        throw std::runtime_error("unknown item type " + s);
    }
    const int n = value.get<int>();
    // Valid numbers run from 0 to kItemTypeCount - 1.
    if (n < 0 || n >= kItemTypeCount) throw std::runtime_error("unknown item type " + std::to_string(n));
    return static_cast<ItemType>(n);
}

}  // namespace TutorialFields
