#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class RectTransform;
class UIPanel;
}  // namespace engine
class LevelUIManager;
class LimitedTimeFreeCard;

// The free-booster picker at the start of a level: three face-down cards; the one tapped gives a
// timed free use of the wild card, the undo or chain lightning.
class UITimeFreeProp : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> uIElement;
    std::vector<engine::Ref<LimitedTimeFreeCard>> crads;
    ItemType LimitedTimeFreeItem = ItemType::None;
    engine::Ref<LevelUIManager> LvlUIManager;
    engine::Ref<engine::RectTransform> undoPos;
    engine::Ref<engine::RectTransform> lightningPos;
    engine::Ref<engine::RectTransform> wildPos;

    void Show();
    bool IsVisible() const;
    void ClickCard(int index);
    // No token is spent.
    void Close();

  protected:
    void Awake() override;

  private:
    void Revealed(int index);
    void FlyPrize(int index);
    void Arrived();

    bool _takingTaps = false;
};
