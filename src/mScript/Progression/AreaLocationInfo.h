#pragma once

#include <vector>

#include "mScript/Progression/LevelProgressionData.h"

// One area of the campaign (or the master levels).
struct AreaLocationInfo {
    bool Locked = true;
    int CurrentLevelIndex = 0;
    std::vector<LevelProgressionData> levelProgressionDatas;
};
