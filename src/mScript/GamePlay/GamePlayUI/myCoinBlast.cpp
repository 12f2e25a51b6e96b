/*
 * Steers a burst of particles to a counter and pulses that counter as they land. Awake allocates
 * the particle buffer once, and Start puts the system into world space and clears it until Play is
 * called. Each LateUpdate copies the live particles out, moves them towards TargetPoint and writes
 * them back. The homing begins when enough particles exist and ends once the system has stopped
 * and emptied. SetEndPosition supplies the target, and SetPearl switches the look and the counter
 * to be pulsed.
 */
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticleRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace {

// All bursts share this id, so arrivals from two bursts restart one pulse instead of running two.
constexpr const char* kPulseId = "myCoinBlast";

// A transform under a screen-overlay canvas lives in screen pixels; everything else in camera world.
bool OnScreenCanvas(const engine::Transform* t) {
    for (; t; t = t->parent()) {
        // Nested canvases are passed over, because the render mode is taken from the root canvas.
        // Without a root canvas the transform counts as world space.
        if (auto* c = t->gameObject()->GetComponent<engine::Canvas>(); c && c->isRootCanvas())
            return c->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    }
    return false;
}

}  // namespace

void myCoinBlast::Awake() {
    if (!CoinBlast) CoinBlast = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    particleRenderer =
        engine::Ref<engine::UIParticleRenderer>(GetComponentInParent<engine::UIParticleRenderer>(true));
    // Made once: the homing never allocates.
    arrPar.resize(kBufferSize);
}

void myCoinBlast::Start() {
    arrCount = 0;
    if (!CoinBlast) return;
    // Homing happens in world space, toward the target's place as seen from the burst.
    CoinBlast->simulationSpace = engine::ParticleSystem::Space::World;
    // The particle limit is kept because LateUpdate waits for more than half of it before homing
    // starts.
    MaxCount = CoinBlast->maxParticles;
    CoinBlast->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void myCoinBlast::Play() {
    if (CoinBlast && !CoinBlast->isPlaying()) CoinBlast->Play(true);
}

void myCoinBlast::SetEndPosition(engine::Transform* t) {
    _target = engine::Ref<engine::Transform>(t);
    // The position is stored as well as the reference, so the burst still has a place to fly to if
    // the target is destroyed.
    if (t) endPosition = t->position();
}

void myCoinBlast::SetPearl(const std::string& m) {
    // The scale is multiplied, not set, so a second call would shrink the burst again, from 0.8 to
    // 0.64 of its size.
    transform()->SetLocalScale(transform()->localScale() * 0.8f);
    if (CoinBlast && !m.empty()) CoinBlast->sprite = m;
    isPearl = true;
}

// Refreshes the end position on each call, so a moving counter is followed. Conversion is needed
// only when one side lives in screen pixels and the other in the world.
engine::Vector3 myCoinBlast::TargetPoint() {
    if (_target) endPosition = _target->position();
    if (!_target) return endPosition;
    const bool targetOnScreen = OnScreenCanvas(_target.get());
    const bool selfOnScreen = OnScreenCanvas(transform());
    if (targetOnScreen == selfOnScreen) return endPosition;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return endPosition;
    if (targetOnScreen) {
        return cam->ScreenToWorldPoint({endPosition.x, endPosition.y, 0.0f});
    }
    return cam->WorldToScreenPoint(endPosition);
}

void myCoinBlast::Pulse() {
    // Arrivals can come faster than the 0.2 seconds a pulse lasts, so a running pulse is
    // restarted.
    if (engine::Tween::IsTweening(engine::TweenId(kPulseId), true)) {
        engine::Tween::Restart(engine::TweenId(kPulseId));
        return;
    }
    engine::Transform* counter = nullptr;
    if (isPearl) {
        counter = _target.get();
    } else if (PlayerSettingsUI::Instance) {
        counter = PlayerSettingsUI::Instance->CoinSymbol.get();
    }
    if (!counter) return;
    // The kill handler can run after the counter is destroyed, so it holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<engine::Transform> keep(counter);
    engine::Sequence seq = engine::Sequence::Create();
    if (counter->childCount() > 0) {
        engine::Transform* child = counter->GetChild(0);
        seq.Append(engine::Tween::Scale(child, 1.2f, 0.1f)).Append(engine::Tween::Scale(child, 1.0f, 0.1f));
    }
    seq.SetId(engine::TweenId(kPulseId)).OnKill([keep] {
        if (keep) keep->SetLocalScale({1.0f, 1.0f, 1.0f});
    });
}

void myCoinBlast::LateUpdate() {
    engine::ParticleSystem* ps = CoinBlast.get();
    // Clearing the flag here makes the next burst wait for its particles and measure its own
    // speed.
    if (ps && ps->isStopped() && ps->particleCount() == 0) start = false;
    if (!ps || !(ps->isPlaying() || (particleRenderer && particleRenderer->isActiveAndEnabled()))) return;
    arrCount = ps->GetParticles(arrPar.data(), kBufferSize);
    const int n = arrCount;
    const engine::Vector3 target = TargetPoint();
    // Distance ignores z because the homing moves x and y only.
    auto flat = [&target](const engine::Particle& p) {
        const float dx = target.x - p.position.x, dy = target.y - p.position.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    // Either condition means at least one particle, so reading the first one below is valid. With
    // a limit of 30 and now unset, homing starts at 16 particles.
    if (!start && ((n > 0 && now) || n > MaxCount * 0.5f)) {
        start = true;
        // The first particle needs about a second to arrive.
        aniSpeed = flat(arrPar[0]);
    }
    // Holding D leaves the particles where they are for that frame.
    if (!start || engine::Input::GetKey(engine::KeyCode::D)) return;
    const float reach = aniSpeed * engine::Time::deltaTime();
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = arrPar[static_cast<std::size_t>(i)];
        const float dist = flat(p);
        // Reach is never negative, so a particle past this test has a distance above zero and the
        // division is valid. With reach 10 and distance 40, it covers a quarter of the way.
        if (dist > reach) {
            const float k = reach / dist;
            p.position.x += (target.x - p.position.x) * k;
            p.position.y += (target.y - p.position.y) * k;
            continue;
        }
        p.position.x = target.x;
        p.position.y = target.y;
        // A landed particle is ended by its lifetime, which also keeps it from landing and pulsing
        // again in later frames.
        p.remainingLifetime = 0.0f;
        Pulse();
        if (!isPearl)
            if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->PlayParticle();
    }
    // The buffer holds copies, so neither the moves nor the ended lifetimes take effect until they
    // are written back.
    ps->SetParticles(arrPar.data(), n);
}

VI_TEMPLATE_COMPONENT(myCoinBlast, f.Field("CoinBlast", &myCoinBlast::CoinBlast);
                      f.Field("now", &myCoinBlast::now));
