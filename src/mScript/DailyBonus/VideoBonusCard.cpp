/*
 * Turns one card of the pick and keeps the visible side in step with its angle. OnClicked and
 * TurnOver both go through Flip, whose tween calls ShowSide as it turns and PlayEndEvent when it
 * ends. Reset puts the card back face down and must run before the card can be picked again.
 */
#include "mScript/DailyBonus/VideoBonusCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "mScript/Lottery/LotteryItem.h"

void VideoBonusCard::Awake() {
    Reset();
}

// At 180 degrees the cosine is -1 and the back shows; at 0 it is 1 and the face shows. The sides
// swap near 90, when the card is edge-on.
bool VideoBonusCard::FaceUp() const {
    const float y = transform()->localEulerAngles().y * 3.14159265f / 180.0f;
    return std::cos(y) > 0.0f;
}

void VideoBonusCard::ShowSide() {
    const bool up = FaceUp();
    if (engine::GameObject* f = Face.get()) f->SetActive(up);
    if (engine::GameObject* b = Back.get()) b->SetActive(!up);
}

void VideoBonusCard::OnClicked() {
    if (!FirstClick) return;
    // Set before the flip so that PlayEndEvent lights the card when the turn ends.
    _turnOnLights = true;
    Flip();
    // Listeners run while Selected is still false and FirstClick still true.
    OnClick.Invoke(this);
    Selected = true;
    FirstClick = false;
}

void VideoBonusCard::Flip() {
    // Stops an unfinished flip first, since the turn is additive and two at once would add up.
    engine::Tween::Kill(this);
    engine::Tween::LocalRotate(transform(), {0.0f, -180.0f, 0.0f}, flipTime, engine::RotateMode::Add)
        .SetEase(FlipCardAnimationCurve)
        .SetId(this)
        .OnUpdate(this, [this] { ShowSide(); })
        .OnComplete(this, [this] {
            ShowSide();
            PlayEndEvent();
        });
}

void VideoBonusCard::PlayEndEvent() {
    if (!Selected && !_turnOnLights) return;
    if (engine::GameObject* l = Lights.get()) l->SetActive(_turnOnLights);
}

void VideoBonusCard::Reset() {
    engine::Tween::Kill(this);
    if (engine::Transform* badge = add20.get()) badge->SetLocalScale(engine::Vector3::zero());
    Selected = false;
    FirstClick = true;
    _turnOnLights = false;
    if (engine::GameObject* l = Lights.get()) l->SetActive(false);
    // The angle must be set before ShowSide, which reads it to choose the side.
    transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    ShowSide();
}

void VideoBonusCard::ShowAdd20() {
    engine::Transform* badge = add20.get();
    if (badge == nullptr) return;
    badge->SetLocalScale({3.0f, 3.0f, 3.0f});
    engine::Tween::Scale(badge, 1.0f, 0.2f);
}

// Reveals a card without reporting a pick, and blocks later taps.
void VideoBonusCard::TurnOver() {
    Flip();
    FirstClick = false;
}

void VideoBonusCard::ChangeItemCount(const std::string& text) {
    if (engine::Text* t = ItemCount.get()) t->SetText(text);
}

void VideoBonusCard::ChangeIconSprite(const engine::Sprite* sprite) {
    if (engine::Image* i = ItemImage.get()) i->SetSprite(sprite);
}

VI_TEMPLATE_COMPONENT(VideoBonusCard, f.Ref("ItemImage", &VideoBonusCard::ItemImage);
                      f.Field("FlipCardAnimationCurve", &VideoBonusCard::FlipCardAnimationCurve);
                      f.Ref("ItemCount", &VideoBonusCard::ItemCount);
                      f.Field("flipTime", &VideoBonusCard::flipTime);
                      f.Ref("Lights", &VideoBonusCard::Lights); f.Ref("add20", &VideoBonusCard::add20);
                      f.Ref("Face", &VideoBonusCard::Face); f.Ref("Back", &VideoBonusCard::Back);
                      f.Method("OnClicked", &VideoBonusCard::OnClicked););
