#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class UIPanel;
}
class LevelUIManager;

// The free-booster picker at the start of a level: three face-down cards, one timed free use.
class UITimeFreeProp : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> uIElement;
    ItemType LimitedTimeFreeItem = ItemType::None;
    engine::Ref<LevelUIManager> LvlUIManager;

    void Show();
    bool IsVisible() const;
    void ClickCard(int index);
    void Close();
};
