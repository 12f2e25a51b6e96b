#pragma once

#include <map>
#include <vector>

#include "Task/ActiveDailyTaskData.h"
#include "Task/DailyTaskEventType.h"

// The daily tasks' save record ("DailyTask.data").
struct DataNeedToSave {
    std::map<DailyTaskEventType, int> TokenDict = {
        {DailyTaskEventType::ClearCard, 1},
        {DailyTaskEventType::PlayGame, 1},
        {DailyTaskEventType::WinCoin, 1},
        {DailyTaskEventType::ClearSpecificNumber, 1},
        {DailyTaskEventType::PlayGameInCurrentIsland, 1},
        {DailyTaskEventType::WinGameInCurrentIsland, 1},
        {DailyTaskEventType::CollectStar, 1},
        {DailyTaskEventType::UseWild, 1},
        {DailyTaskEventType::UseLightning, 1},
    };
    ActiveDailyTaskData TypeATaskData;
    ActiveDailyTaskData TypeBTaskData;
    ActiveDailyTaskData TypeCTaskData;
    std::vector<ActiveDailyTaskData> fisrtDayTasks;
    std::vector<ActiveDailyTaskData> secondDayTasks;
    std::vector<ActiveDailyTaskData> thirdDayTasks;
};
