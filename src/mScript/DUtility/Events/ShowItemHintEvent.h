#pragma once

#include "mScript/PlayerData/ItemType.h"

namespace DUtility::Events {

// Starts or stops the hint animation of the booster button of that type.
struct ShowItemHintEvent {
    ItemType HintType = ItemType::None;
    bool OnOff = false;

    static ShowItemHintEvent e;

    static void Trigger(ItemType itemType, bool onOff);
};

}  // namespace DUtility::Events
