#pragma once

#include "Task/DailyTaskEventType.h"

namespace DUtility::Events {

// Play progress for the daily tasks.
struct DailyTaskEvent {
    DailyTaskEventType EventType = DailyTaskEventType::ClearCard;
    int GrowAmount = 0;
    int ExtraData = 0;

    static DailyTaskEvent e;

    static void Trigger(DailyTaskEventType eventType, int growAmount, int extraData);
};

}  // namespace DUtility::Events
