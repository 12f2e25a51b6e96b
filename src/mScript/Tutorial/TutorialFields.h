#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "mScript/PlayerData/ItemType.h"

enum class Option;

// Reading the authored fields of the tutorial kinds: an absent field keeps its default, a field of
// the wrong type throws (the script is then refused whole).
namespace TutorialFields {

void Get(const nlohmann::json& j, const char* key, bool& out);
void Get(const nlohmann::json& j, const char* key, int& out);
void Get(const nlohmann::json& j, const char* key, float& out);
void Get(const nlohmann::json& j, const char* key, std::string& out);
void Get(const nlohmann::json& j, const char* key, std::vector<int>& out);
// [x, y, z]; a shorter array leaves the rest at 0.
void Get(const nlohmann::json& j, const char* key, engine::Vector3& out);
void Get(const nlohmann::json& j, const char* key, engine::Vector2& out);
// A member name ("WildCard") or its number.
void Get(const nlohmann::json& j, const char* key, ItemType& out);
// 0 or "OR", 1 or "AND".
void Get(const nlohmann::json& j, const char* key, Option& out);

ItemType ParseItemType(const nlohmann::json& value);

}  // namespace TutorialFields
