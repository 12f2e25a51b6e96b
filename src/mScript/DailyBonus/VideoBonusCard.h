#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LotteryItem;

// One face-down card of the video bonus's pick: a tap turns it and reports the pick.
class VideoBonusCard : public engine::Component {
  public:
    engine::Ref<engine::Image> ItemImage;
    engine::Ease FlipCardAnimationCurve = engine::Ease::InOutSine;
    engine::Ref<engine::Text> ItemCount;
    bool FirstClick = true;
    engine::Event<VideoBonusCard*> OnClick;
    float flipTime = 0.5f;
    std::shared_ptr<LotteryItem> Item;
    engine::Ref<engine::GameObject> Lights;
    bool Selected = false;
    engine::Ref<engine::Transform> add20;
    // The two sides: the face shows while the card is turned up.
    engine::Ref<engine::GameObject> Face;
    engine::Ref<engine::GameObject> Back;

    void OnClicked();
    void Flip();
    void Reset();
    void ShowAdd20();
    void TurnOver();
    void ToggleLights(bool on) { _turnOnLights = on; }
    void ChangeItemCount(const std::string& text);
    void ChangeIconSprite(const engine::Sprite* sprite);
    void PlayEndEvent();
    bool FaceUp() const;

  protected:
    void Awake() override;

  private:
    void ShowSide();

    bool _turnOnLights = false;
};
