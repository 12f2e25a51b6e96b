/*
 * Fills one shared event object and delivers it synchronously to the bus's listeners. They get
 * copies, so a nested Trigger does not alter the delivery already under way.
 */
#include "mScript/DUtility/Events/ShowItemHintEvent.h"

#include "engine/core/StaticReset.h"
#include "mScript/DUtility/Events/DEventManager.h"

namespace DUtility::Events {

ShowItemHintEvent ShowItemHintEvent::e;

namespace {
const engine::StaticReset::Registrar kReset{[] { ShowItemHintEvent::e = ShowItemHintEvent{}; }};
}

void ShowItemHintEvent::Trigger(ItemType itemType, bool onOff) {
    e.HintType = itemType;
    e.OnOff = onOff;
    DEventManager::TriggerEvent(e);
}

}  // namespace DUtility::Events
