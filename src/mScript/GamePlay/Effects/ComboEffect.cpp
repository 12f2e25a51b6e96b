/*
 * Plays one combo pop-up: the streak picks the sound, the money fills the lower text, and the
 * animation's playing state tells whether the pop-up is free for reuse.
 */
#include "mScript/GamePlay/Effects/ComboEffect.h"

#include "engine/template/TemplateFields.h"
#include "mScript/Audio/AudioManager.h"

void ComboEffect::PlayEffect(int comboCount, int moneyEarned) {
    // Streak 20 plays "combo20"; 21 and above share "combo21".
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(comboCount <= 20 ? "combo" + std::to_string(comboCount) : std::string("combo21"));
    if (TopText) TopText->SetText("");
    if (anim) {
        anim->Stop();
        anim->Play();
    }
    _sb.clear();
    _sb += std::to_string(moneyEarned);
    if (bottomtText) bottomtText->SetText(_sb);
}

bool ComboEffect::IsAvailiable() const {
    engine::Animation* a = anim.get();
    // A pop-up without an animation counts as free.
    return a == nullptr || !a->isPlaying();
}

VI_TEMPLATE_COMPONENT(ComboEffect, f.Ref("anim", &ComboEffect::anim);
                      f.Ref("bottomtText", &ComboEffect::bottomtText);
                      f.Ref("TopText", &ComboEffect::TopText););
