#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/Lottery/LotteryItem.h"

// One card of the treasure-card lottery. Face down it shows its back; turned (180 degrees about
// its vertical axis) it shows its prize, or the ghost.
class LotteryCard : public engine::Component {
  public:
    engine::Ref<engine::Image> ItemImage;
    engine::Ref<engine::Image> FrontCard;
    // The back, shown while the card faces away.
    engine::Ref<engine::Image> CardBack;
    engine::Ease FlipCardAnimationCurve = engine::Ease::InOutSine;
    engine::Ref<engine::Text> ItemCount;
    bool FirstClick = true;
    engine::Event<LotteryCard*> OnClick;
    float flipTime = 0.25f;
    std::shared_ptr<LotteryItem> Item;
    engine::Ref<engine::GameObject> Lights;
    engine::Ref<engine::Animation> Anim;
    bool Selected = false;
    ItemType StoredItemType = ItemType::None;
    // What the card pays, fixed when it was picked.
    int StoredCount = 0;

    static constexpr const char* kFallClip = "LotteryCardFall";

    void OnClicked();
    void Flip();
    void TurnOver();
    void PlayFallAnimation();
    void PlayFallAnimationEnd();
    void ChangeIconSprite(const std::string& sprite);
    void ChangeItemCount(const std::string& text);
    void ToggleLights(bool on) { _turnOnLights = on; }
    void PlayZoomEffect();
    void ResetRotation();
    // The front faces the player.
    bool FaceUp() const;

  protected:
    void Awake() override;

  private:
    void ShowSide();
    bool _turnOnLights = true;
};
