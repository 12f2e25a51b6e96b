#pragma once

#include <vector>

#include "Task/DailyTaskEventType.h"
#include "Task/GeneralDailyTaskType.h"
#include "engine/util/DateTime.h"
#include "mScript/PlayerData/SingleItem.h"

// One live task: a daily slot's, or a new-user task (which uses `multiplier` as its day offset).
struct ActiveDailyTaskData {
    DailyTaskEventType TaskEventType = DailyTaskEventType::ClearCard;
    GeneralDailyTaskType GeneralTaskType = GeneralDailyTaskType::EasyTask;
    int multiplier = 1;
    int TargetToMeet = 0;
    // What the windows show; trails CurrentNumber while a progress animation runs.
    int DisplayingNumber = 0;
    int CurrentNumber = 0;
    // The kind's parameter: a rank, a suit, or a new-user threshold.
    int ExtraData1 = 0;
    // The deadline, local time.
    engine::DateTime TargetTime;
    // Per unit of multiplier.
    std::vector<SingleItem> Rewards;
    bool Active = false;
    // Retired by its deadline; its card has not been turned over yet.
    bool NeedChange = true;
};
