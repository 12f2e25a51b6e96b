#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/Particle.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// A constant, or a value picked evenly between two constants for each particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
    MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    MinMax count = 10.0f;
    int cycles = 1;
    float interval = 0.01f;
};

// A key of the colour over a particle's life (multiplies its start colour).
struct ParticleColorKey {
    float time = 0.0f;
    Color color = Color::white();
};

// Emits sprite particles with a lifetime; simulated in the Animation phase, drawn by a
// ParticleSystemRenderer (world) or a UIParticleRenderer (canvas) on the same object.
class ParticleSystem : public AnimatedComponent {
  public:
    enum class Space { Local, World };
    enum class EmitShape { Point, Circle, Cone, Box };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMax startLifetime = 5.0f;
    MinMax startSpeed = 5.0f;
    MinMax startSize = 1.0f;
    MinMax startRotation = 0.0f;
    MinMax angularVelocity = 0.0f;
    // Each particle's start colour is picked between these two.
    Color startColor = Color::white();
    Color startColor2 = Color::white();
    // Units per second squared downwards, times 9.81.
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    Space simulationSpace = Space::Local;

    // Emission
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape: particles start at the shape and fly outwards (the cone opens along +y).
    EmitShape shape = EmitShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize{1.0f, 1.0f, 0.0f};

    // Over lifetime: colour keys (empty: constant), size factor from start to end, drag.
    std::vector<ParticleColorKey> colorOverLifetime;
    float endSizeFactor = 1.0f;
    float drag = 0.0f;

    std::string sprite = "Spark";

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits now, whether or not the system plays.
    void Emit(int count);

    // From Play until Stop, or for a non-looping system until its cycle is over and its last
    // particle died. Particles left by Stop live out their lifetime (isStopped turns true then).
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return int(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }

    // Copies the live particles; returns their count.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` (all when negative); those with no life left die.
    void SetParticles(const std::vector<Particle>& in, int size = -1);
    // Copies at most `max` live particles into `out` (no allocation); returns their count.
    int GetParticles(Particle* out, int max) const;
    // Writes the first `count` live particles back in place, the others left as they are; those with
    // no life left die.
    void SetParticles(const Particle* in, int count);
    const std::vector<Particle>& particles() const { return _particles; }

    // The colour of a particle now (start colour times the lifetime gradient).
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    // A white-to-transparent fade over each particle's life.
    void FadeOut();

    // Raised once when the system has stopped and its last particle died.
    Event<> onStopped;

    void Animate(float deltaTime) override;

  protected:
    void OnEnable() override;

  private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    float Pick(const MinMax& v);
    void EmitOne();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    bool _startedOnce = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<int> _burstsDone;

  protected:
    const std::type_info* quietClass() const override { return &typeid(ParticleSystem); }
};

}  // namespace engine
