#pragma once

#include <string>
#include <vector>

#include "engine/anim/Particle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
class UIParticleRenderer;
}  // namespace engine

// A burst of coin (or pearl) particles that home on their counter, pulsing it as each arrives.
class myCoinBlast : public engine::Component {
  public:
    static constexpr int kBufferSize = 50;

    engine::Ref<engine::ParticleSystem> CoinBlast;
    std::vector<engine::Particle> arrPar;
    engine::Ref<engine::UIParticleRenderer> particleRenderer;
    engine::Vector3 endPosition;
    int arrCount = 0;
    int MaxCount = 0;
    bool start = false;
    float aniSpeed = 0.0f;
    bool now = false;
    bool isPearl = false;

    void Play();
    void SetEndPosition(engine::Transform* t);
    void SetPearl(const std::string& m);
    bool Homing() const { return start; }

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    // The target's place in the burst's simulation space (world: screen canvases are converted).
    engine::Vector3 TargetPoint();
    void Pulse();

    engine::Ref<engine::Transform> _target;
};
