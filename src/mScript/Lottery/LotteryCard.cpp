/*
 * Turns a lottery card and swaps its two faces on the way. A click starts the turn and then raises
 * OnClick, whose listener sets the icon and count while the back still shows.
 */
#include "mScript/Lottery/LotteryCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"

void LotteryCard::Awake() {
    if (engine::GameObject* l = Lights.get()) l->SetActive(false);
    ShowSide();
}

// The cosine is 1 at 0 degrees and -1 at 180, so the sides swap at the quarter turn, when the card
// is edge-on. Turning either way gives the same answer.
bool LotteryCard::FaceUp() const {
    const float y = transform()->localEulerAngles().y * 3.14159265f / 180.0f;
    return std::cos(y) < 0.0f;
}

void LotteryCard::ShowSide() {
    const bool up = FaceUp();
    if (engine::Image* f = FrontCard.get()) f->gameObject()->SetActive(up);
    if (engine::Image* b = CardBack.get()) b->gameObject()->SetActive(!up);
}

void LotteryCard::OnClicked() {
    if (!FirstClick) return;
    Flip();
    // Listeners run before Selected and FirstClick change, so during the event the clicked card
    // still looks unpicked.
    OnClick.Invoke(this);
    Selected = true;
    FirstClick = false;
}

// The turn is relative, so a second Flip would bring the back round again. The lights are decided
// when the turn ends, which lets ToggleLights still take effect during it.
void LotteryCard::Flip() {
    engine::Tween::LocalRotate(transform(), {0.0f, -180.0f, 0.0f}, flipTime, engine::RotateMode::Add)
        .SetEase(FlipCardAnimationCurve)
        .OnUpdate(this, [this] { ShowSide(); })
        .OnComplete(this, [this] {
            ShowSide();
            if (_turnOnLights)
                if (engine::GameObject* l = Lights.get()) l->SetActive(true);
        });
}

// Turns the card without raising OnClick or setting Selected, so it shows a prize but is not paid.
void LotteryCard::TurnOver() {
    Flip();
    FirstClick = false;
}

void LotteryCard::PlayFallAnimation() {
    if (engine::Animation* a = Anim.get()) a->Play(kFallClip);
}

void LotteryCard::PlayFallAnimationEnd() {
    if (engine::Animation* a = Anim.get()) a->JumpToEnd(kFallClip);
}

void LotteryCard::ChangeIconSprite(const std::string& sprite) {
    if (engine::Image* i = ItemImage.get()) i->SetSprite(sprite);
}

void LotteryCard::ChangeItemCount(const std::string& text) {
    if (engine::Text* t = ItemCount.get()) t->SetText(text);
}

void LotteryCard::PlayZoomEffect() {
    engine::Tween::PunchScale(transform(), {1.1f, 1.1f, 1.0f}, 0.5f, 1, 0.0f);
}

void LotteryCard::ResetRotation() {
    transform()->SetLocalRotation(engine::Quaternion::identity());
    ShowSide();
}

VI_TEMPLATE_COMPONENT(LotteryCard, f.Ref("ItemImage", &LotteryCard::ItemImage);
                      f.Ref("FrontCard", &LotteryCard::FrontCard); f.Ref("CardBack", &LotteryCard::CardBack);
                      f.Field("FlipCardAnimationCurve", &LotteryCard::FlipCardAnimationCurve);
                      f.Ref("ItemCount", &LotteryCard::ItemCount);
                      f.Field("flipTime", &LotteryCard::flipTime); f.Ref("Lights", &LotteryCard::Lights);
                      f.Ref("Anim", &LotteryCard::Anim); f.Method("OnClicked", &LotteryCard::OnClicked););
