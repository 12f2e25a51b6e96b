#pragma once

#include <map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Task/ActiveDailyTaskData.h"
#include "Task/DailyTaskEventType.h"

// The daily tasks' save record ("DailyTask.data").
struct DataNeedToSave {
    // Pick tokens per kind.
    std::map<DailyTaskEventType, int> TokenDict = {
        {DailyTaskEventType::ClearCard, 1},
        {DailyTaskEventType::PlayGame, 1},
        {DailyTaskEventType::PlayGameInCurrentIsland, 1},
        {DailyTaskEventType::WinCoin, 1},
        {DailyTaskEventType::ClearSpecificNumber, 1},
        {DailyTaskEventType::WinGameInCurrentIsland, 1},
        {DailyTaskEventType::CollectStar, 1},
        {DailyTaskEventType::UseWild, 1},
        {DailyTaskEventType::UseLightning, 1},
    };
    // The three slots' live tasks; refilled in place, never replaced.
    ActiveDailyTaskData TypeATaskData = SlotRecord(GeneralDailyTaskType::EasyTask);
    ActiveDailyTaskData TypeBTaskData = SlotRecord(GeneralDailyTaskType::HarderTask);
    ActiveDailyTaskData TypeCTaskData = SlotRecord(GeneralDailyTaskType::PayingTask);
    static ActiveDailyTaskData SlotRecord(GeneralDailyTaskType slot) {
        ActiveDailyTaskData record;
        record.GeneralTaskType = slot;
        return record;
    }
    // The new-user tasks of days 1, 2 and 3 (spelled so in the file).
    std::vector<ActiveDailyTaskData> fisrtDayTasks;
    std::vector<ActiveDailyTaskData> secondDayTasks;
    std::vector<ActiveDailyTaskData> thirdDayTasks;
};

// Reads the saved entry into `record`, whose present values are the defaults. What the file lacks
// keeps its value; what it holds wrongly is warned about and left at the default: a token of an
// unknown kind is dropped, a slot record of an unknown kind or of another slot, with a target below
// 0 or a reward list that is no list of entries keeps its default, and a new-user task like that is
// replaced by the default task at its place (dropped when there is none).
void ReadDailyTaskSave(const nlohmann::json& entry, DataNeedToSave& record);
