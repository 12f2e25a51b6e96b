#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/Item.h"

namespace engine {
class Image;
class Text;
class UIPanel;
}  // namespace engine

// The booster information panel of the level-begin popup, shown instead of a use while the player
// is new.
class LevelSelectMessagePanel : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> PanelUI;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemDescription;

    void ShowPanel(const Item& item);
    void HidePanel();

  protected:
    void Awake() override;
};
