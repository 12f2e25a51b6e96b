#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/Effects/ComboEffect.h"

class myCoinBlast;

// The per-take combo pop-ups, pooled by tier, and the tier rewards' bursts and text.
class ComboEffectManager : public engine::Component {
  public:
    struct Pool {
        // The template new effects of the pool are made from.
        std::string Prototype;
        std::vector<engine::Ref<ComboEffect>> Effects;
    };

    std::vector<Pool> TierEffects;
    float EffectPadding = 1.92f;
    std::vector<engine::Ref<myCoinBlast>> myCoinBlasts;
    engine::Ref<engine::Transform> myCoinBlastsEndPos;
    engine::Ref<engine::Text> SpecialEffectText;
    engine::Ref<engine::Animation> SpecialEffectAnim;
    std::string pearlSprite = "Pearl";

    void PlayComboEffect(int tier, int comboCount, engine::Vector3 position, int moneyEarned);
    void PlayCoinBlast(int index);
    void PlaySpecialEffect(int money);

  protected:
    void Start() override;
};
