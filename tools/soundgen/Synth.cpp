/*
 * Renders voices by adding them sample by sample into one float buffer, then converts the mix to
 * 16-bit samples. Tone and Noise shape each sample with EnvAt, and Bell is three Tone calls. The
 * running sum is not limited while voices are added; ToPcm finds its peak and scales it at the
 * end. Noise draws from a generator state shared by the whole Synth, so the order of Noise calls
 * affects the result.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Synth::Synth(float seconds, uint32_t seed)
    : _buf(size_t(std::max(0.0f, seconds) * kRate), 0.0f), _state(seed) {}

float Synth::EnvAt(const Envelope& env, float t, float dur) {
    // The release is counted back from the end and multiplies whatever level is current. With a
    // 0.12 s release and dur 0.3 it starts at 0.18 s and has halved the level by 0.24 s.
    const float relStart = std::max(0.0f, dur - env.release);
    float level;
    if (t < env.attack) {
        level = t / env.attack;
    } else if (t < env.attack + env.decay) {
        level = 1.0f - (1.0f - env.sustain) * (t - env.attack) / env.decay;
    } else {
        level = env.sustain;
    }
    if (t > relStart && env.release > 0.0f) level *= std::max(0.0f, 1.0f - (t - relStart) / env.release);
    return level;
}

float Synth::NextNoise() {
    // xorshift32: the same bytes on every build
    _state ^= _state << 13;
    // The seed must not be zero: shifts and xors keep a zero state at zero, and the output would
    // stick at -1.
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return float(_state) / 2147483648.0f - 1.0f;
}

void Synth::Tone(float start, float dur, float f0, float f1, Wave wave, float amp, const Envelope& env) {
    const int first = int(start * kRate);
    const int count = int(dur * kRate);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= int(_buf.size())) continue;
        const float t = float(i) / kRate;
        const float f = f0 * std::pow(f1 / f0, t / dur);
        // Phase is accumulated in cycles because the frequency changes per sample; wrapping it to
        // [0, 1) keeps float precision on long notes.
        phase += f / kRate;
        phase -= std::floor(phase);
        float v = 0.0f;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                v = phase < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Triangle:
                v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = (2.0f * phase - 1.0f) * 0.7f;
                break;
        }
        _buf[size_t(at)] += v * amp * EnvAt(env, t, dur);
    }
}

void Synth::Bell(float start, float dur, float freq, float amp) {
    const Envelope ring{0.002f, dur * 0.3f, 0.25f, dur * 0.6f};
    Tone(start, dur, freq, freq, Wave::Sine, amp, ring);
    // The overtones reuse the fundamental's envelope over a shorter dur, so their release begins
    // at once and they die away first.
    Tone(start, dur * 0.6f, freq * 2.0f, freq * 2.0f, Wave::Sine, amp * 0.35f, ring);
    Tone(start, dur * 0.35f, freq * 3.01f, freq * 3.01f, Wave::Sine, amp * 0.15f, ring);
}

void Synth::Noise(float start, float dur, float amp, float cut0, float cut1, float hp, const Envelope& env) {
    const int first = int(start * kRate);
    const int count = int(dur * kRate);
    float low = 0.0f;
    float high = 0.0f;
    const float hpA = std::exp(-kTwoPi * hp / kRate);
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        // Drawn before the bounds check, so the generator and both filters advance even for
        // samples outside the buffer.
        const float n = NextNoise();
        const float t = float(i) / kRate;
        const float cut = cut0 * std::pow(cut1 / cut0, t / dur);
        const float a = 1.0f - std::exp(-kTwoPi * cut / kRate);
        low += a * (n - low);
        // Despite its name, high tracks the content below hp; subtracting it from low leaves the
        // band between hp and the cutoff.
        high = hpA * high + (1.0f - hpA) * low;
        if (at < 0 || at >= int(_buf.size())) continue;
        _buf[size_t(at)] += (low - high) * amp * EnvAt(env, t, dur);
    }
}

std::vector<int16_t> Synth::ToPcm(float peak, bool loop) const {
    float maxAbs = 0.0f;
    for (float v : _buf)
        maxAbs = std::max(maxAbs, std::fabs(v));
    const float gain = maxAbs > 0.0f ? peak / maxAbs : 0.0f;
    std::vector<int16_t> out(_buf.size());
    // A fade would dip at every repeat of a loop, so loops get none. Otherwise it is 220 samples
    // (about 5 ms), or half the buffer if that is shorter.
    const size_t fade = loop ? 0 : std::min<size_t>(_buf.size() / 2, kRate / 200);
    for (size_t i = 0; i < _buf.size(); ++i) {
        float v = _buf[i] * gain;
        if (fade > 0 && i < fade) v *= float(i) / float(fade);
        if (fade > 0 && i >= _buf.size() - fade) v *= float(_buf.size() - 1 - i) / float(fade);
        v = std::clamp(v, -1.0f, 1.0f);
        out[i] = int16_t(std::lround(v * 32767.0f));
    }
    return out;
}
