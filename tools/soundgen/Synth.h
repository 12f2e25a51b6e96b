#pragma once

#include <cstdint>
#include <vector>

enum class Wave { Sine, Square, Triangle, Saw };

// Attack / decay to sustain / release, in seconds; sustain is a level in [0, 1].
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.05f;
};

// A mono mix buffer that voices are added into; deterministic (own noise generator).
class Synth {
  public:
    static constexpr int kRate = 44100;

    explicit Synth(float seconds, uint32_t seed = 1);

    // A voice gliding exponentially from f0 to f1 Hz; the release is inside dur.
    void Tone(float start, float dur, float f0, float f1, Wave wave, float amp, const Envelope& env);
    // A pitched note with a few soft overtones (bell, pluck).
    void Bell(float start, float dur, float freq, float amp);
    // Noise through a one-pole low-pass sweeping from cut0 to cut1 Hz, minus a high-pass at hp Hz.
    void Noise(float start, float dur, float amp, float cut0, float cut1, float hp, const Envelope& env);

    float seconds() const { return float(_buf.size()) / kRate; }
    // Normalised to peak (a fixed headroom) and faded at both ends to avoid clicks.
    std::vector<int16_t> ToPcm(float peak = 0.85f, bool loop = false) const;

  private:
    static float EnvAt(const Envelope& env, float t, float dur);
    float NextNoise();

    std::vector<float> _buf;
    uint32_t _state;
};
