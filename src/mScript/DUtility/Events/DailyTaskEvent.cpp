#include "mScript/DUtility/Events/DailyTaskEvent.h"

#include "mScript/DUtility/Events/DEventManager.h"

namespace DUtility::Events {

DailyTaskEvent DailyTaskEvent::e;

void DailyTaskEvent::Trigger(DailyTaskEventType eventType, int growAmount, int extraData) {
    e.EventType = eventType;
    e.GrowAmount = growAmount;
    e.ExtraData = extraData;
    DEventManager::TriggerEvent(e);
}

}  // namespace DUtility::Events
