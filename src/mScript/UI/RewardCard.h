#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/SingleItem.h"

// One reward card: the prize's picture, its amount and a light.
class RewardCard : public engine::Component {
  public:
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Text> ItemCount;
    // The picture of a coin reward.
    std::string CoinBagIcon = "CoinBag";
    engine::Ref<engine::Animation> Anim;
    SingleItem Item;

    // Null: logs and leaves the card as it was.
    void SetItem(const SingleItem* item);
    void SetItem(const SingleItem& item) { SetItem(&item); }
    void SetLook(ItemType type, int amount);
    void SetCoinLook(int amount);
};
