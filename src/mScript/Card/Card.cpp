/*
 * Turns, shakes and animates one card and shows the side that fits its rotation. FaceUp is the
 * logical side, changed at once, while the turn itself may take flipTime. Flip reads the old
 * FaceUp to choose its direction, so SetFaceUp and RestoreFaceUp update the field only afterwards.
 * LateUpdate then follows the actual rotation and switches the two side objects.
 */
#include "mScript/Card/Card.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"

using engine::Vector3;

const engine::Sprite* Card::AtlasSprite(const std::string& atlas, const std::string& name) {
    if (name.empty()) return nullptr;
    // Names from the effects atlas go straight to the general lookup, which is also the fallback
    // for a name missing in its atlas.
    if (atlas != kEffectsAtlas) {
        if (const engine::Sprite* s = engine::Sprites::FindInAtlas(atlas, name)) return s;
    }
    return engine::Sprites::Get(name);
}

void Card::OnAwake() {
    FaceUp = true;
    Covers.clear();
}

void Card::OnPointerDown(engine::PointerEventData& e) {
    (void)e;
    OnClick();
}

void Card::InvokeCardOnClickEvent() {
    if (OnClickEvent.HasListeners()) OnClickEvent.Invoke(this);
}

void Card::ToggleInteractable(bool toggle) {
    _interactable = toggle;
    // Turning the card off also cancels a pending switch-on, so a flip still under way does not
    // enable it at its end.
    if (!toggle) _willToChangeInteractable = false;
}

// With changeOriginalFace the new side becomes the one RestoreFaceUp returns to, and the card
// turns without animation.
void Card::SetFaceUp(bool newFaceUp, bool changeOriginalFace) {
    if (changeOriginalFace) {
        originalFaceUp = newFaceUp;
        if (FaceUp != newFaceUp) Flip(true);
    } else if (FaceUp != newFaceUp) {
        Flip(false);
    }
    FaceUp = newFaceUp;
}

engine::Transform* Card::TurnPart() const {
    engine::Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0) : t;
}

void Card::Flip(bool fast) {
    // A card without children turns and wiggles on the same transform, so the wiggle is finished
    // first.
    if (wiggling) StopWiggle();
    const bool toFace = !FaceUp;
    const Vector3 target = toFace ? Vector3(0.0f, 180.0f, 0.0f) : Vector3(0.0f, 0.0f, 0.0f);
    engine::Transform* turn = TurnPart();
    if (fast) {
        turn->SetLocalEulerAngles(target);
        return;
    }
    const std::string id = FlipId();
    // An earlier turn with this id is completed first, so two turns do not drive the same
    // transform.
    engine::Tween::Complete(id);
    engine::Tween tween = engine::Tween::LocalRotate(turn, target, flipTime).SetId(id);
    if (toFace && FlipCardAnimationCurve.length() > 0) tween.SetEase(FlipCardAnimationCurve);
    engine::Ref<engine::Transform> part(turn);
    tween.OnComplete(this, [this, part, target, toFace] {
        // Sets the exact angle at the end, whatever the easing curve left.
        if (part) part->SetLocalEulerAngles(target);
        if (toFace && _willToChangeInteractable) {
            ToggleInteractable(true);
            _willToChangeInteractable = false;
        }
    });
}

void Card::RestoreFaceUp() {
    if (FaceUp == originalFaceUp) return;
    Flip(false);
    FaceUp = originalFaceUp;
}

void Card::Wiggle() {
    // A wiggle still running is restarted instead of adding a second one on top, which would start
    // from an already tilted rotation.
    if (wiggling && wiggleTweener.IsActive()) {
        wiggleTweener.Restart();
        return;
    }
    wiggling = true;
    wiggleTweener =
        engine::Tween::PunchRotation(transform(), WiggleAnimationRotation, ShakeAndWiggleTime, 10, 1.0f)
            .OnKill(this, [this] { wiggling = false; });
}

void Card::StopWiggle() {
    if (wiggleTweener.IsActive()) wiggleTweener.Complete();
    wiggling = false;
}

void Card::PunchScale() {
    if (punchScaleing && punchScaleTweener.IsActive()) {
        punchScaleTweener.Restart();
        return;
    }
    punchScaleing = true;
    punchScaleTweener = engine::Tween::PunchScale(transform(), Vector3(-0.1f, 0.1f, 0.0f), 0.3f, 12, 0.5f)
                            .OnKill(this, [this] { punchScaleing = false; });
}

bool Card::ShowsFace() const {
    return (TurnPart()->rotation() * Vector3::forward()).z > 0.0f;
}

void Card::PlayFallAnimation() {
    engine::Animation* a = anim.get();
    if (a == nullptr) return;
    a->Play(TurnPart()->localEulerAngles().y > 0.0f ? "CardFall2" : "CardFall1");
}

void Card::PlayEndAnimation() {
    if (engine::Animation* a = anim.get()) a->Play();
}

// Turns the card further by the angle instead of setting an absolute one: two calls with 30 add up
// to 60.
void Card::SetRotation(float angle) {
    engine::Transform* t = transform();
    t->SetRotation(engine::Quaternion::AngleAxis(angle, Vector3::back()) * t->rotation());
}

void Card::Reset() {
    transform()->SetLocalRotation(engine::Quaternion::identity());
    FaceUp = true;
    Covers.clear();
    CardPosition = CardPositionInLevel::NOWHERE;
}

void Card::LateUpdate() {
    // Taken from the rotation and not from FaceUp, so the sides swap in the middle of an animated
    // turn, not at its start.
    const bool face = ShowsFace();
    if (engine::GameObject* f = FaceSide.get(); f && f->activeSelf() != face) f->SetActive(face);
    if (engine::GameObject* b = BackSide.get(); b && b->activeSelf() == face) b->SetActive(!face);
}
