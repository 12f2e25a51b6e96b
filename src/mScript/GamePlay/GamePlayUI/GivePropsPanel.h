#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class UIPanel;
}

// The panel a tutorial step opens to hand the player free boosters.
class GivePropsPanel : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> PanelUI;
    ItemType type = ItemType::None;
    bool isClick = false;
    int count = 0;

    bool IsVisible() const;
    void HidePanel();

  protected:
    void Awake() override;
};
