#pragma once

#include "mScript/GamePlay/Effects/ReedLayer.h"

// The top layer of deep reeds; a shot takes it and leaves plain reeds.
class DeepReedCardEffect : public ReedLayer {
  public:
    DeepReedCardEffect() { dissolveTime = 0.5f; }
    CardEffectType GetCardEffectType() const override { return CardEffectType::DEEP_REEDS; }
};
