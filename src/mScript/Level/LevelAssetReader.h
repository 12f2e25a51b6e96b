#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "mScript/Level/AreaInfo.h"
#include "mScript/Level/LevelInfo.h"

// Builds level and area records from their JSON data assets.
class LevelAssetReader {
  public:
    static std::shared_ptr<LevelInfo> ReadLevel(const nlohmann::json& j);
    // An area from its JSON text, read one level at a time: the whole file never stands in memory
    // as a tree (the master levels' two megabytes of text make nine as one). `each` sees each
    // level's JSON beside the record read from it. Null when the text is not a JSON object.
    static std::shared_ptr<AreaInfo> ReadAreaText(
        std::string_view text, const std::function<void(const nlohmann::json&, LevelInfo&)>& each = {});
    // Null (with a warning) when the file is missing or not JSON.
    static std::shared_ptr<AreaInfo> ReadAreaFile(const std::string& path);
};
