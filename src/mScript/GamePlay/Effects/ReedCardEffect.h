#pragma once

#include "mScript/GamePlay/Effects/ReedLayer.h"

// One layer of reeds: a matching tap shoots the waste card at it instead of taking the card.
class ReedCardEffect : public ReedLayer {
  public:
    ReedCardEffect() { dissolveTime = 1.0f; }
    CardEffectType GetCardEffectType() const override { return CardEffectType::REEDS; }
};
