/*
 * Shows the rewards of a streak: a pop-up for a taken card, a coin burst and a special money text.
 * Pop-ups are kept in one pool per tier; PlayComboEffect reuses the first one whose animation has
 * ended and makes another from the pool's Prototype when none is free. Start swaps the icons of
 * the existing pop-ups for pearls on Atlantis levels.
 */
#include "mScript/GamePlay/Effects/ComboEffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"
#include "mScript/Level/SceneTransitor.h"

void ComboEffectManager::Start() {
    SceneTransitor* transitor = SceneTransitor::Instance();
    if (transitor == nullptr || !transitor->isAtlantisLevel) return;
    // The amounts count pearls there.
    for (Pool& pool : TierEffects)
        for (const auto& effect : pool.Effects)
            if (effect && effect->bottomtText)
                if (auto* icon = effect->bottomtText->GetComponentInChildren<engine::Image>(true))
                    icon->SetSprite(pearlSprite);
}

void ComboEffectManager::PlayComboEffect(int tier, int comboCount, engine::Vector3 position,
                                         int moneyEarned) {
    // Tiers count from 0, so with three pools tier 3 is refused with a warning.
    if (tier < 0 || tier >= static_cast<int>(TierEffects.size())) {
        engine::Log::Warning("Tier " + std::to_string(tier) + " does not exist");
        return;
    }
    Pool& pool = TierEffects[static_cast<std::size_t>(tier)];
    // Lifts the pop-up above the given point: with the default padding a y of 10 becomes 11.92.
    const engine::Vector3 at(position.x, position.y + EffectPadding, position.z);
    for (const auto& ref : pool.Effects) {
        ComboEffect* effect = ref.get();
        // Empty entries and pop-ups still playing are passed over.
        if (effect == nullptr || !effect->IsAvailiable()) continue;
        effect->transform()->SetPosition(at);
        effect->PlayEffect(comboCount, moneyEarned);
        return;
    }
    // Every effect of the tier is still playing: one more from the pool's template.
    engine::GameObject* go = engine::Templates::Instantiate(pool.Prototype, transform());
    ComboEffect* effect = go ? go->GetComponent<ComboEffect>() : nullptr;
    // A template that yields no object or carries no ComboEffect shows nothing and leaves the pool
    // as it was.
    if (effect == nullptr) return;
    effect->transform()->SetPosition(at);
    effect->PlayEffect(comboCount, moneyEarned);
    // Added for later reuse. Nothing here shrinks a pool again, so it grows to the number of
    // pop-ups once needed at the same time.
    pool.Effects.emplace_back(effect);
}

void ComboEffectManager::PlayCoinBlast(int index) {
    if (index < 0 || index >= static_cast<int>(myCoinBlasts.size())) return;
    myCoinBlast* blast = myCoinBlasts[static_cast<std::size_t>(index)].get();
    if (blast == nullptr) return;
    // The end position is handed over before Play, so the burst starts with its goal set.
    if (myCoinBlastsEndPos) blast->SetEndPosition(myCoinBlastsEndPos.get());
    blast->Play();
}

void ComboEffectManager::PlaySpecialEffect(int money) {
    if (SpecialEffectText) SpecialEffectText->SetText(std::to_string(money));
    if (SpecialEffectAnim) {
        // Switched on first, since an inactive object could not show the animation.
        SpecialEffectAnim->gameObject()->SetActive(true);
        SpecialEffectAnim->Stop();
        SpecialEffectAnim->Play();
    }
}

VI_TEMPLATE_RECORD(ComboEffectManager::Pool, f.Field("Prototype", &ComboEffectManager::Pool::Prototype);
                   f.Field("Effects", &ComboEffectManager::Pool::Effects););
VI_TEMPLATE_COMPONENT(ComboEffectManager, f.Field("TierEffects", &ComboEffectManager::TierEffects);
                      f.Field("EffectPadding", &ComboEffectManager::EffectPadding);
                      f.Field("myCoinBlasts", &ComboEffectManager::myCoinBlasts);
                      f.Ref("myCoinBlastsEndPos", &ComboEffectManager::myCoinBlastsEndPos);
                      f.Ref("SpecialEffectText", &ComboEffectManager::SpecialEffectText);
                      f.Ref("SpecialEffectAnim", &ComboEffectManager::SpecialEffectAnim);
                      f.Field("pearlSprite", &ComboEffectManager::pearlSprite););
