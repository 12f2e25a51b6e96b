/*
 * Plays a tier's particle burst and, on request, sends coin images from a world point to the money
 * icon. GenerateCoin starts a routine that plays the burst at once, waits WaitTime, scatters the
 * images around the point's screen position and tweens them to the icon. The images are existing
 * objects that are switched on for the flight and off on arrival, not created anew.
 */
#include "mScript/GamePlay/CoinScripts/CoinGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"

void CoinGenerator::GenerateCoin(int tier, engine::Vector3 position, float scale, bool flyToMoneyIcon) {
    (void)scale;
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(GenerateCoinCo(tier, position, flyToMoneyIcon));
}

engine::Routine CoinGenerator::GenerateCoinCo(int tier, engine::Vector3 position, bool flyToMoneyIcon) {
    // A tier out of range or an empty slot skips the burst but not the flying coins.
    if (tier >= 0 && tier < static_cast<int>(CointPrototypes.size())) {
        if (engine::ParticleSystem* coins = CointPrototypes[static_cast<std::size_t>(tier)].get()) {
            coins->gameObject()->SetActive(true);
            coins->Play();
        }
    }
    if (!flyToMoneyIcon) co_return;
    engine::Vector3 screen = position;
    // Projected before the wait, so a camera that moves meanwhile does not shift the start point.
    if (engine::Camera* camera = engine::Camera::main()) screen = camera->WorldToScreenPoint(position);
    co_await engine::Wait::Seconds(WaitTime);
    for (const auto& ref : FlyingCoins) {
        engine::Image* coin = ref.get();
        if (coin == nullptr) continue;
        engine::Transform* t = coin->transform();
        coin->gameObject()->SetActive(true);
        // With a range of 100 and a screen point of (500, 300), a coin starts at x 400 to 600 and
        // y 200 to 400.
        t->SetPosition({screen.x + engine::Random::Range(-flyingCoinRandomRange, flyingCoinRandomRange),
                        screen.y + engine::Random::Range(-flyingCoinRandomRange, flyingCoinRandomRange),
                        0.0f});
        // Without an icon the coin's target is its own place: it rests there for flyingTime and is
        // then hidden.
        const engine::Vector3 target = MoneyIcon ? MoneyIcon->position() : t->position();
        engine::Tween::Move(t, target, flyingTime).OnComplete(coin, [coin] {
            coin->gameObject()->SetActive(false);
        });
    }
}

VI_TEMPLATE_COMPONENT(CoinGenerator, f.Field("CointPrototypes", &CoinGenerator::CointPrototypes);
                      f.Field("FlyingCoins", &CoinGenerator::FlyingCoins);
                      f.Ref("MoneyIcon", &CoinGenerator::MoneyIcon);
                      f.Field("flyingCoinRandomRange", &CoinGenerator::flyingCoinRandomRange);
                      f.Field("flyingTime", &CoinGenerator::flyingTime);
                      f.Field("WaitTime", &CoinGenerator::WaitTime););
