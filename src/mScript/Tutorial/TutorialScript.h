#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "mScript/Tutorial/TutorialData.h"

// Tutorial scripts are JSON data assets under assets/tutorials/, named by the level's data. Each
// load builds fresh objects, so nothing of an earlier try survives.
namespace TutorialScript {

// Reads a script; on any fault (not found, does not parse, unknown kind, no states) logs one
// warning and leaves `out` as it was.
bool Load(const std::string& name, TutorialData& out);
// The same from a parsed document; the reason of a refusal goes to `error`.
bool Parse(const nlohmann::json& doc, TutorialData& out, std::string* error = nullptr);

bool IsKnownAction(const std::string& kind);
bool IsKnownTransition(const std::string& kind);
// A script name is a plain word: it becomes part of a path.
bool IsSafeName(const std::string& name);

}  // namespace TutorialScript
