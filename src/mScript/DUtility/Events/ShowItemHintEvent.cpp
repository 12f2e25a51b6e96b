#include "mScript/DUtility/Events/ShowItemHintEvent.h"

#include "mScript/DUtility/Events/DEventManager.h"

namespace DUtility::Events {

ShowItemHintEvent ShowItemHintEvent::e;

void ShowItemHintEvent::Trigger(ItemType itemType, bool onOff) {
    e.HintType = itemType;
    e.OnOff = onOff;
    DEventManager::TriggerEvent(e);
}

}  // namespace DUtility::Events
