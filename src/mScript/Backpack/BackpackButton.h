#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/ItemType.h"

// One booster of the item bag: its picture, the owned count, and the way to buy more.
class BackpackButton : public engine::Component {
  public:
    engine::Ref<engine::Text> itemCountText;
    engine::Ref<engine::Image> itemImage;
    ItemType itemType = ItemType::None;

    void Refresh();
    void SetImage(const std::string& sprite);
    void SetCount(int count);
    void OpenPurchasePage();
};
