/*
 * Plays a hint's animation each time its object is enabled: HintIn once with HintLoop queued
 * behind it, or HintLoop straight away when the lead-in is to be skipped or the animation has no
 * HintIn clip.
 */
#include "mScript/Tutorial/CardHint.h"
#include "engine/template/TemplateFields.h"

void CardHint::ToggleInUse(bool newUse) {
    if (newUse) {
        InUse = true;
        return;
    }
    if (!InUse) return;
    ResetAnimation();
    InUse = false;
}

void CardHint::ResetAnimation() {
    engine::Animation* a = anim.get();
    if (a == nullptr) return;
    a->Stop();
    if (a->GetClip("HintIn")) a->SampleAt("HintIn", 0.0f);
}

void CardHint::OnEnable() {
    engine::Animation* a = anim.get();
    if (a == nullptr) return;
    if (_immediately || a->GetClip("HintIn") == nullptr) {
        a->Play("HintLoop");
    } else {
        a->Play("HintIn");
        a->PlayQueued("HintLoop");
    }
}

VI_TEMPLATE_COMPONENT(CardHint, f.Ref("anim", &CardHint::anim); f.Field("Prototype", &CardHint::Prototype););
