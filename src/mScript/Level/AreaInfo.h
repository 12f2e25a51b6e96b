#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mScript/Level/LevelInfo.h"

// One area's data asset: its levels in play order and its island bundles.
struct AreaInfo {
    std::vector<std::shared_ptr<LevelInfo>> LevelInfos;
    std::string Name;
    std::vector<std::string> islandInfoNames;
};
