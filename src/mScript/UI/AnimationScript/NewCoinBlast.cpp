/*
 * Play throws the coins out in a ring, lets them bounce, then flies each to the coin counter in
 * one sequence. The reward action is shared by all coins of a burst: the first arrival runs it and
 * later ones find it empty. Unpaid actions are also kept in _pending, so a pause or quit during
 * the animation pays them at once. Each arrival hides its coin and pulses the counter.
 */
#include "mScript/UI/AnimationScript/NewCoinBlast.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

using engine::Vector2;
using engine::Vector3;

void NewCoinBlast::Start() {
    Init();
}

void NewCoinBlast::Init() {
    // Both Start and Play come here; a second pass would look everything up again for nothing.
    if (_initialised) return;
    _initialised = true;
    if (engine::Transform* parent = transform()->parent())
        c = parent->GetComponentInParent<engine::Canvas>(true);
    if (PlayerSettingsUI::Instance) endPosition = PlayerSettingsUI::Instance->CoinSymbol;
    // Coins keep the counter's size on screen, whatever the window's scale.
    if (engine::Transform* counter = endPosition.get()) {
        const float own = transform()->lossyScale().x;
        // Multiplying by the ratio gives the burst the counter's world scale: at 0.5 against a
        // counter at 1, the local scale doubles. A zero scale would divide by zero.
        if (own != 0.0f)
            transform()->SetLocalScale(transform()->localScale() * (counter->lossyScale().x / own));
    }
}

void NewCoinBlast::Play(std::function<void()> sb) {
    // A Play in the frame the burst was made comes before its Start.
    Init();
    // The settings UI may have appeared only after Init ran.
    if (!endPosition && PlayerSettingsUI::Instance) endPosition = PlayerSettingsUI::Instance->CoinSymbol;
    if (engine::Canvas* canvas = c.get(); canvas && canvas->sortingLayerName() != "Foreground")
        canvas->SetSortingLayerName("Foreground");

    const int n = static_cast<int>(coins.size());
    engine::Transform* counter = endPosition.get();
    if (n == 0 || !counter) {
        // Nothing can arrive, so pay now rather than never.
        if (sb) sb();
        return;
    }

    sequence = engine::Sequence::Create();
    // The counter in the burst's own space, where the coin offsets are measured too.
    const Vector3 e3 = transform()->InverseTransformPoint(counter->position());
    const Vector2 e(e3.x, e3.y);
    const float d0 = e.magnitude();
    // Held jointly by the coin callbacks and _pending, so emptying it in one place is seen in all.
    auto pay = std::make_shared<std::function<void()>>(std::move(sb));
    // Drops the bursts that have been paid, so the list doesn't grow with every Play.
    std::erase_if(_pending, [](const auto& p) { return !*p; });
    _pending.push_back(pay);
    const float landed = up + down;
    // Flight begins after the throw (up, down), the bounce (ss) and a rest (wait).
    const float flightAt = landed + ss + wait;

    for (int i = 0; i < n; ++i) {
        engine::RectTransform* coin = coins[static_cast<std::size_t>(i)].get();
        if (!coin) continue;
        coin->SetLocalScale(Vector3::zero());
        coin->SetLocalPosition(Vector3::zero());
        // Spreads the coins round the circle: with 10 coins, coin 3 starts at 1.88 radians and
        // gets up to 1 radian of random turn.
        const float from = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float theta = engine::Random::Range(from, from + 1.0f);
        const float r = engine::Random::Range(0.9f, 1.1f);
        const float ox = std::sin(theta) * r * static_cast<float>(maxX);
        const float oy = r * static_cast<float>(minY) + r * std::cos(theta) * static_cast<float>(aY);

        sequence.Insert(0.0f, engine::Tween::Scale(coin, 1.0f, landed).SetEase(engine::Ease::OutQuart));
        sequence.Insert(0.0f,
                        engine::UITween::AnchorPosY(coin, r * static_cast<float>(maxY), up).SetEase(ease0));
        sequence.Insert(up, engine::UITween::AnchorPosY(coin, oy, down).SetEase(ease1));
        sequence.Insert(
            0.0f, engine::UITween::AnchorPosX(coin, 0.7f * ox, landed).SetEase(engine::Ease::InOutSine));
        sequence.Insert(landed, engine::UITween::AnchorPosX(coin, ox, ss));
        sequence.Insert(landed, engine::UITween::AnchorPosY(coin, oy + r * 160.0f, ss / 2.0f)
                                    .SetLoops(2, engine::LoopType::Yoyo));

        // Starting on the counter (d0 = 0) flies in no time instead of forever.
        const float f = d0 > 0.0f ? Vector2::Distance(Vector2(ox, oy), e) / d0 : 0.0f;
        engine::Ref<engine::RectTransform> coinRef(coin);
        engine::Ref<engine::Transform> blast(transform());
        engine::Ref<engine::Transform> target(counter);
        // Both ends are read again at each step, so the path follows a burst or counter that
        // moves. The offsets are scaled by k because positions here are in world space.
        auto place = [coinRef, blast, target, ox, oy](float t) {
            engine::RectTransform* cn = coinRef.get();
            engine::Transform* b = blast.get();
            engine::Transform* tg = target.get();
            if (!cn || !b || !tg) return;
            const float k = cn->lossyScale().x;
            const Vector3 s = b->position() + Vector3(ox * k, oy * k, 0.0f);
            const Vector3 end = tg->position();
            const float u = std::clamp(t, 0.0f, 1.0f);
            // Keeps the coin's own depth; only x and y travel.
            const float z = cn->position().z;
            cn->SetPosition(Vector3(s.x + (end.x - s.x) * u, s.y + (end.y - s.y) * u, z));
        };
        sequence.Insert(flightAt, engine::Tween::To<float>([] { return 0.0f; }, place, 1.0f, f)
                                      .SetEase(engine::Ease::InQuad)
                                      .SetTarget(coin));
        // Fires just as this coin's flight ends; the coins arrive at different times.
        sequence.InsertCallback(flightAt + f, this, [this, coinRef, pay] { Arrive(coinRef, pay); });
    }
    sequence.OnComplete(this, [this] { transform()->SetLocalPosition(Vector3::zero()); });
}

void NewCoinBlast::Arrive(engine::Ref<engine::RectTransform> coin,
                          const std::shared_ptr<std::function<void()>>& sb) {
    if (*sb) {
        // Emptied before the call, so nothing the action triggers can run it a second time.
        auto fn = std::move(*sb);
        *sb = nullptr;
        fn();
    }
    if (engine::RectTransform* cn = coin.get()) cn->SetLocalScale(Vector3::zero());
    PulseCounter();
    if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->PlayParticle();
}

// Pays what is still owed without waiting for the coins. Those in flight go on, but find their
// action empty when they arrive.
void NewCoinBlast::PayPending() {
    bool paid = false;
    for (const auto& p : _pending) {
        // Already paid by an arriving coin.
        if (!*p) continue;
        auto fn = std::move(*p);
        *p = nullptr;
        fn();
        paid = true;
    }
    _pending.clear();
    // With nothing paid here there is no change to write.
    if (!paid) return;
    // The save manager may have written before us.
    if (DUtitlity::SaveManager* save = DUtitlity::SaveManager::Instance()) save->SavePlayerData();
}

void NewCoinBlast::OnApplicationPause(bool paused) {
    // A paused app may be ended without returning, so the reward can't wait for the animation.
    if (paused) PayPending();
}

void NewCoinBlast::OnApplicationQuit() {
    PayPending();
}

void NewCoinBlast::PulseCounter() {
    // Coins land close together; restarting the one pulse keeps them from stacking scale tweens on
    // the counter.
    if (engine::Tween::IsTweening(kPulseId)) {
        engine::Tween::Restart(kPulseId);
        return;
    }
    engine::Transform* counter = endPosition.get();
    if (!counter) return;
    engine::Ref<engine::Transform> ref(counter);
    engine::Sequence::Create()
        .SetId(kPulseId)
        .Append(engine::Tween::Scale(counter, 1.2f, 0.1f))
        .Append(engine::Tween::Scale(counter, 1.0f, 0.1f))
        .OnKill([ref] {
            // A pulse killed midway would otherwise leave the counter enlarged.
            if (engine::Transform* t = ref.get()) t->SetLocalScale(Vector3::one());
        });
}
