#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/Item.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class Image;
class RectTransform;
class Sequence;
class Text;
class UIPanel;
}  // namespace engine
class LevelUIManager;

// The panel a tutorial step opens to hand the player free boosters; its press flies their icons to
// the button that uses them (the step itself adds them to the inventory).
class GivePropsPanel : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> PanelUI;
    // The wild-card button: where a given wild card flies.
    engine::Ref<engine::RectTransform> wildPos;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemDescription;
    engine::Ref<engine::Text> itemCount;
    engine::Ref<LevelUIManager> levelUIManager;
    ItemType type = ItemType::None;
    bool isClick = false;
    int count = 0;

    void ShowPanel(const Item& item, int count);
    bool IsVisible() const;
    // The panel's button: only the first press counts.
    void OnClick();
    void HidePanel();

  protected:
    void Awake() override;

  private:
    void SendItem();
    // A copy of the icon flying to its button, from `at` for `seconds`.
    void AddIconFlight(engine::Sequence& seq, float at, float seconds);
};
