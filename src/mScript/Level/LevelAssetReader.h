#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "mScript/Level/AreaInfo.h"
#include "mScript/Level/LevelInfo.h"

// Builds level and area records from their JSON data assets.
class LevelAssetReader {
  public:
    static std::shared_ptr<LevelInfo> ReadLevel(const nlohmann::json& j);
    static std::shared_ptr<AreaInfo> ReadArea(const nlohmann::json& j);
    // Null (with a warning) when the file is missing or not JSON.
    static std::shared_ptr<AreaInfo> ReadAreaFile(const std::string& path);
};
