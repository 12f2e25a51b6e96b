#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "mScript/PlayerData/ItemType.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// One face-down card of the free-booster picker.
class LimitedTimeFreeCard : public engine::Component {
  public:
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::GameObject> Lights;
    engine::AnimationCurve FlipCardAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float flipTime = 0.5f;
    // The face the card shows once it has turned half way.
    std::string frontSprite;

    ItemType itemType() const { return _itemType; }
    // Also shows the item's in-level icon on the card's face.
    void SetItemType(ItemType type);
    // Half a turn about the card's vertical axis, then PlayEndEvent.
    void Flip(std::function<void()> PlayEndEvent);
    // The prize image flies to `pos` and takes its size; on arrival it hides and `anicnd` runs.
    void FlyAni(engine::RectTransform* pos, std::function<void()> anicnd);

  private:
    ItemType _itemType = ItemType::None;
};
