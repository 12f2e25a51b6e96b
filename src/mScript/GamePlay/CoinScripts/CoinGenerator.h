#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// Coin particles of the combo tiers, and coin pictures that fly to the coin counter.
class CoinGenerator : public engine::Component {
  public:
    // One coin burst per tier.
    std::vector<engine::Ref<engine::ParticleSystem>> CointPrototypes;
    std::vector<engine::Ref<engine::Image>> FlyingCoins;
    engine::Ref<engine::Transform> MoneyIcon;
    float flyingCoinRandomRange = 100.0f;
    float flyingTime = 1.0f;
    float WaitTime = 1.0f;

    // `scale` is not used.
    void GenerateCoin(int tier, engine::Vector3 position, float scale, bool flyToMoneyIcon);

  private:
    engine::Routine GenerateCoinCo(int tier, engine::Vector3 position, bool flyToMoneyIcon);
};
