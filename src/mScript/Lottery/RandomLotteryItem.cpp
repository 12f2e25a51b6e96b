/*
 * Picks a booster at random from a list that SetUp fills from the player's progress.
 */
#include "mScript/Lottery/RandomLotteryItem.h"

#include "engine/util/Random.h"
#include "mScript/PlayerData/PlayerStatusData.h"

ItemType RandomLotteryItem::GetItemType() {
    if (RandomItems.empty()) return ItemType::None;
    return RandomItems[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(RandomItems.size())))];
}

void RandomLotteryItem::SetUp() {
    // Without this guard a second call would add every booster again.
    if (initialized) return;
    initialized = true;
    for (ItemType t : {ItemType::FreePlay, ItemType::RevealAll, ItemType::ThirtySecond, ItemType::DoubleCombo,
                       ItemType::AddFive, ItemType::Undo})
        RandomItems.push_back(t);
    const int finished = PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentFinishedLevelIndex : 0;
    // The limits are exclusive: index 10 adds nothing, 25 adds Axe and Hammer.
    if (finished > 10) RandomItems.push_back(ItemType::Axe);
    if (finished > 20) RandomItems.push_back(ItemType::Hammer);
    if (finished > 30) RandomItems.push_back(ItemType::Sunshine);
}
