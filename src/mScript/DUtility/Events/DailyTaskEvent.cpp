/*
 * Fills one shared event object and sends it over the bus. TriggerEvent takes it by value, so a
 * listener that calls Trigger again overwrites the shared object but not the copy still being
 * delivered.
 */
#include "mScript/DUtility/Events/DailyTaskEvent.h"

#include "engine/core/StaticReset.h"
#include "mScript/DUtility/Events/DEventManager.h"

namespace DUtility::Events {

DailyTaskEvent DailyTaskEvent::e;

namespace {
const engine::StaticReset::Registrar kReset{[] { DailyTaskEvent::e = DailyTaskEvent{}; }};
}

void DailyTaskEvent::Trigger(DailyTaskEventType eventType, int growAmount, int extraData) {
    e.EventType = eventType;
    e.GrowAmount = growAmount;
    e.ExtraData = extraData;
    DEventManager::TriggerEvent(e);
}

}  // namespace DUtility::Events
