#pragma once

#include <vector>

#include "Task/DailyTaskEventType.h"
#include "mScript/PlayerData/SingleItem.h"

// One live daily or new-user task.
struct ActiveDailyTaskData {
    DailyTaskEventType TaskEventType = DailyTaskEventType::ClearCard;
    int ExtraData1 = 0;
    std::vector<SingleItem> Rewards;
};
