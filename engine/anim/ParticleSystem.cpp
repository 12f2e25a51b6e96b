/*
 * Simulates a particle system: Play, Stop and Clear set the state, and Animate moves it on by one
 * frame. Animate first ages and moves the live particles, then emits new ones by rate and bursts,
 * and finally decides whether the system has stopped. Two flags carry the state: _emitting says
 * that new particles are due, while _playing stays set until the last particle of a finished cycle
 * is gone. Everything emitted passes through EmitOne, which enforces maxParticles.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/util/Random.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDeg = 3.14159265f / 180.0f;
}  // namespace

// This system comes first, followed by those found under its child objects.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    std::vector<ParticleSystem*> out{this};
    if (!withChildren) return out;
    for (Transform* child : transform()->children())
        for (ParticleSystem* p : child->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            out.push_back(p);
    return out;
}

// Restarts the cycle, the delay and the bursts, but leaves particles that are still alive. A
// system whose emission has ended while particles remain does restart.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->_playing && p->_emitting) continue;  // already running: a second Play changes nothing
        p->_playing = true;
        p->_emitting = true;
        p->_startedOnce = true;
        p->_time = 0.0f;
        p->_delayLeft = p->startDelay;
        p->_emitCarry = 0.0f;
        p->_burstsDone.assign(p->bursts.size(), 0);
    }
}

// Particles left alive go on moving in Animate until they die. onStopped is not raised here but by
// a later Animate that finds none left, even after a clear.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->_playing = false;
        p->_emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear && !p->_particles.empty()) {
            p->_particles.clear();
            Redraw::Request();
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->_particles.empty()) continue;
        p->_particles.clear();
        Redraw::Request();
    }
}

// Works without Play; particles beyond maxParticles are dropped.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

float ParticleSystem::Pick(const MinMax& v) {
    return v.min == v.max ? v.min : Random::Range(v.min, v.max);
}

void ParticleSystem::EmitOne() {
    if (int(_particles.size()) >= maxParticles) return;
    Particle p;
    Vector3 dir{0.0f, 1.0f, 0.0f};
    switch (shape) {
        case EmitShape::Point: {
            const float a = Random::Range(0.0f, 360.0f) * kDeg;
            dir = {std::cos(a), std::sin(a), 0.0f};
            break;
        }
        case EmitShape::Circle: {
            const float a = Random::Range(0.0f, 360.0f) * kDeg;
            // The square root spreads particles evenly over the area: a draw of 0.25 gives half
            // the radius, and that inner disc is a quarter of the whole. Without it they would
            // crowd the centre.
            const float r = radius * std::sqrt(Random::Range(0.0f, 1.0f));
            dir = {std::cos(a), std::sin(a), 0.0f};
            p.position = dir * r;
            break;
        }
        case EmitShape::Cone: {
            // 90 degrees is straight up and `angle` is the spread to either side, so 25 gives
            // directions from 65 to 115.
            const float a = (90.0f + Random::Range(-angle, angle)) * kDeg;
            dir = {std::cos(a), std::sin(a), 0.0f};
            p.position = {Random::Range(-radius, radius), 0.0f, 0.0f};
            break;
        }
        // Keeps the upward direction set above.
        case EmitShape::Box:
            p.position = {Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
                          Random::Range(-0.5f, 0.5f) * boxSize.z};
            break;
    }
    p.velocity = dir * Pick(startSpeed);
    // Converted once at birth, so particles stay behind when the transform moves on.
    if (simulationSpace == Space::World) {
        p.position = transform()->TransformPoint(p.position);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startLifetime = p.remainingLifetime = std::max(0.0f, Pick(startLifetime));
    p.startSize = Pick(startSize);
    p.startColor = Color::Lerp(startColor, startColor2, Random::Range(0.0f, 1.0f));
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    p.randomSeed = std::uint32_t(Random::Range(0, 1 << 30));
    // A particle with no lifetime would be dead already, so it is not added.
    if (p.remainingLifetime > 0.0f) {
        _particles.push_back(p);
        Redraw::Request();
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = _particles;
    return int(out.size());
}

// A negative size takes the whole input. Replaces all particles, and expired ones are dropped.
void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size) {
    const size_t n = size < 0 ? in.size() : std::min(in.size(), size_t(size));
    _particles.assign(in.begin(), in.begin() + std::ptrdiff_t(n));
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    Redraw::Request();
}

int ParticleSystem::GetParticles(Particle* out, int max) const {
    const int n = std::min(max, int(_particles.size()));
    std::copy_n(_particles.begin(), n, out);
    return n;
}

// Overwrites the first particles in place and keeps the rest, so it can change or kill particles
// but not add any. Setting remainingLifetime to 0 removes one.
void ParticleSystem::SetParticles(const Particle* in, int count) {
    const int n = std::min(count, int(_particles.size()));
    std::copy_n(in, n, _particles.begin());
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

// Blends between the two keys around the particle's age and multiplies the start colour by the
// result. With FadeOut's keys, age 0.25 gives white at alpha 0.75. Keys must be in ascending time;
// past the last one its colour holds.
Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.startColor;
    const float t = p.normalizedAge();
    Color k = colorOverLifetime.front().color;
    for (size_t i = 0; i < colorOverLifetime.size(); ++i) {
        const ParticleColorKey& cur = colorOverLifetime[i];
        if (t <= cur.time) {
            if (i == 0) {
                k = cur.color;
            } else {
                const ParticleColorKey& prev = colorOverLifetime[i - 1];
                const float span = cur.time - prev.time;
                k = Color::Lerp(prev.color, cur.color, span > 0 ? (t - prev.time) / span : 1.0f);
            }
            break;
        }
        k = cur.color;
    }
    return p.startColor * k;
}

// Goes in a straight line from the start size to startSize * endSizeFactor: start size 2 and
// factor 0 give 1 at half the lifetime.
float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.startSize * Mathf::Lerp(1.0f, endSizeFactor, p.normalizedAge());
}

void ParticleSystem::FadeOut() {
    colorOverLifetime = {{0.0f, Color::white()}, {1.0f, Color::white().WithAlpha(0.0f)}};
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

// New particles are emitted after the move, so they first show at their birth position with their
// full lifetime.
void ParticleSystem::Animate(float dt) {
    if (dt <= 0.0f) return;
    const bool hadParticles = !_particles.empty();
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : _particles) {
        p.remainingLifetime -= dt;
        p.velocity.y -= fall;
        // The clamp makes strong drag on a long frame stop the particle instead of reversing it.
        if (drag > 0.0f) p.velocity = p.velocity * std::max(0.0f, 1.0f - drag * dt);
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    // Live particles move every frame; the last one dying changes the picture too.
    if (hadParticles) Redraw::Request();

    if (_emitting) {
        // Bursts may be set after Play (a system that plays on awake is set up after it is added).
        if (_burstsDone.size() != bursts.size()) _burstsDone.resize(bursts.size(), 0);
        float step = dt;
        if (_delayLeft > 0.0f) {
            _delayLeft -= step;
            // The part of the frame past the delay is still used: 0.1 left and a frame of 0.25
            // emit for 0.15.
            step = _delayLeft < 0.0f ? -_delayLeft : 0.0f;
            _delayLeft = std::max(0.0f, _delayLeft);
        }
        // A long frame may cross the cycle's end (several times for a short looping system).
        for (int guard = 0; step > 0.0f && _emitting && guard < 64; ++guard) {
            const float from = _time;
            // Stops at the cycle's end; the rest of the step goes to the next pass. The small
            // minimum keeps `step` shrinking when duration is 0.
            const float to = std::min(_time + step, std::max(duration, 1e-4f));
            // Carries fractions over between frames: a rate of 10 at 0.016 s adds 0.16 per frame,
            // so the seventh frame reaches 1.12, emits one and keeps 0.12.
            _emitCarry += rateOverTime * (to - from);
            const int n = int(std::floor(_emitCarry));
            _emitCarry -= float(n);
            Emit(n);
            for (size_t i = 0; i < bursts.size() && i < _burstsDone.size(); ++i) {
                const ParticleBurst& b = bursts[i];
                // Catches up on every repeat that is due by `to`: time 0.5, interval 0.2 and 3
                // cycles fire at 0.5, 0.7 and 0.9, even within one long step.
                while (_burstsDone[i] < b.cycles && b.time + float(_burstsDone[i]) * b.interval <= to) {
                    Emit(int(std::lround(Pick(b.count))));
                    ++_burstsDone[i];
                }
            }
            step -= to - from;
            _time = to;
            if (_time >= duration) {
                if (looping) {
                    _time = 0.0f;
                    // Makes the bursts due again in the new cycle.
                    _burstsDone.assign(bursts.size(), 0);
                } else {
                    _emitting = false;
                }
            }
        }
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;
    // Particles from Emit alone raise onStopped too when the last one dies; _startedOnce covers a
    // run that ends without any.
    if (!_playing && _particles.empty() && (hadParticles || _startedOnce)) {
        // Cleared before the handlers run, so one that calls Play again keeps its new flag.
        _startedOnce = false;
        onStopped.Invoke();
    }
}

}  // namespace engine
