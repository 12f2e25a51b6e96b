#pragma once

#include <vector>

#include "Task/DailyTaskEventType.h"
#include "Task/GeneralDailyTaskType.h"
#include "mScript/PlayerData/SingleItem.h"

// The template of one task kind; a live task draws its multiplier from [StartRange, EndRange].
struct DailyTaskBase {
    DailyTaskEventType TaskEventType = DailyTaskEventType::ClearCard;
    GeneralDailyTaskType GeneralTaskType = GeneralDailyTaskType::EasyTask;
    // Per unit of multiplier.
    int TargetToMeet = 1;
    // Hours allowed per unit of multiplier.
    float TargetTime = 24.0f;
    std::vector<SingleItem> Rewards;
    int StartRange = 1;
    int EndRange = 1;
};
