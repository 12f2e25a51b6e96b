#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "mScript/Card/CardPositionInLevel.h"
#include "mScript/Card/ICardData.h"

namespace engine {
struct Sprite;
}

// A card on the table, in the stock or on the waste. Its first child is the part that turns: at local
// rotation (0, 180, 0) it shows the face, at (0, 0, 0) the back.
class Card : public engine::Component, public engine::IPointerDownHandler {
  public:
    bool _interactable = false;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::SpriteRenderer> CardFrontBgRenderer;
    engine::Ref<engine::SpriteRenderer> CardBackRenderer;
    engine::AnimationCurve FlipCardAnimationCurve;
    CardPositionInLevel CardPosition = CardPositionInLevel::NOWHERE;
    std::vector<int32_t> Covers;
    float flipTime = 0.5f;
    int32_t Index = -1;
    bool originalFaceUp = false;
    float ShakeAndWiggleTime = 0.75f;
    engine::Vector3 WiggleAnimationRotation{0.0f, 0.0f, 12.0f};
    bool onclicking = false;
    bool isAdWildCard = false;
    bool wiggling = false;
    bool punchScaleing = false;
    bool _willToChangeInteractable = false;
    bool FaceUp = true;
    engine::Event<Card*> OnClickEvent;
    engine::Tween wiggleTweener;
    engine::Tween punchScaleTweener;

    // The groups of sprites on each side; the side turned away is switched off.
    engine::Ref<engine::GameObject> FaceSide;
    engine::Ref<engine::GameObject> BackSide;

    void OnPointerDown(engine::PointerEventData& e) override;
    virtual void SetCardLook(const std::string& cardTheme) = 0;
    virtual ICardData* GetCardData() = 0;
    virtual void OnAwake();
    virtual void OnClick() = 0;
    virtual void OnMatch() = 0;
    virtual void Reset();
    virtual bool Match(Card* theOtherCard) = 0;
    virtual void Transparency(bool b) = 0;
    virtual void Back(bool b) = 0;

    void CleanOnClickEvent() { OnClickEvent.RemoveAll(); }
    void InvokeCardOnClickEvent();
    void ToggleInteractable(bool toggle);
    void TogglePoolInteractable() { _interactable = true; }
    bool GetInteractbable() const { return _interactable; }
    void SetFaceUp(bool newFaceUp, bool changeOriginalFace);
    void Flip(bool fast);
    void RestoreFaceUp();
    void Wiggle();
    void StopWiggle();
    void PunchScale();
    void PlayFallAnimation();
    void PlayEndAnimation();
    void SetRotation(float angle);

    // The part that turns (the first child).
    engine::Transform* TurnPart() const;
    // The face looks at the camera now.
    bool ShowsFace() const;
    std::string FlipId() const { return "Flip" + std::to_string(Index); }

    // A sprite of an atlas: a card theme by name, or the effects in the global set.
    static const engine::Sprite* AtlasSprite(const std::string& atlas, const std::string& name);
    static constexpr const char* kEffectsAtlas = "effects";

  protected:
    void Awake() override { OnAwake(); }
    void LateUpdate() override;
};
