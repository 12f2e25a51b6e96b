/*
 * Builds each sound from a few timed voices: a recipe sizes a Synth in seconds, adds tones, bells
 * or noise at offsets within it, and returns it. SoundBook::All pairs the recipes with names and
 * stores them as callables, so nothing is rendered until a caller invokes make. ToPcm later scales
 * the loudest sample to a fixed peak, so amplitudes here set the balance between the voices of one
 * sound, not its final loudness. Recipes with noise pass a fixed seed, which keeps their output
 * repeatable.
 */
#include "SoundBook.h"

#include <cmath>

namespace {

// Twelve steps double the frequency: Note(0) is 440 Hz, Note(3) about 523 Hz and Note(-12) 220 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

const Envelope kPluck{0.003f, 0.08f, 0.35f, 0.12f};
const Envelope kPad{0.08f, 0.2f, 0.7f, 0.25f};
const Envelope kHit{0.001f, 0.03f, 0.3f, 0.08f};

Synth ClickError() {
    Synth s(0.3f);
    s.Tone(0.0f, 0.11f, 196.0f, 185.0f, Wave::Square, 0.5f, kHit);
    s.Tone(0.13f, 0.15f, 165.0f, 150.0f, Wave::Square, 0.5f, kHit);
    return s;
}

Synth CardFly() {
    Synth s(0.32f, 11);
    // Attack and decay end at 0.18 s, just where the 0.14 s release begins (0.32 - 0.14), so the
    // swell turns into the fade without a level stretch.
    s.Noise(0.0f, 0.32f, 1.0f, 600.0f, 4000.0f, 300.0f, Envelope{0.08f, 0.1f, 0.6f, 0.14f});
    return s;
}

Synth Flip() {
    Synth s(0.14f, 12);
    s.Noise(0.0f, 0.06f, 1.0f, 5000.0f, 2500.0f, 900.0f, kHit);
    s.Tone(0.0f, 0.08f, 900.0f, 700.0f, Wave::Triangle, 0.25f, kHit);
    s.Noise(0.06f, 0.07f, 0.6f, 3000.0f, 2000.0f, 900.0f, kHit);
    return s;
}

Synth MissCard() {
    Synth s(0.45f);
    s.Tone(0.0f, 0.45f, 520.0f, 190.0f, Wave::Triangle, 0.8f, Envelope{0.01f, 0.1f, 0.7f, 0.2f});
    return s;
}

Synth UseWild() {
    Synth s(0.9f);
    const int steps[] = {3, 7, 10, 15, 19, 22};
    for (int i = 0; i < 6; ++i)
        s.Bell(0.07f * float(i), 0.5f, Note(steps[i]), 0.5f);
    s.Tone(0.0f, 0.9f, Note(3), Note(3), Wave::Sine, 0.15f, kPad);
    return s;
}

Synth UseLightning() {
    Synth s(1.1f, 21);
    s.Noise(0.0f, 0.18f, 1.2f, 9000.0f, 3000.0f, 1500.0f, kHit);
    s.Noise(0.05f, 1.0f, 0.9f, 400.0f, 120.0f, 30.0f, Envelope{0.01f, 0.3f, 0.4f, 0.5f});
    s.Tone(0.02f, 0.9f, 70.0f, 45.0f, Wave::Sine, 0.5f, Envelope{0.01f, 0.3f, 0.4f, 0.4f});
    return s;
}

Synth WaterSplash() {
    Synth s(0.75f, 31);
    s.Noise(0.0f, 0.5f, 1.0f, 2500.0f, 700.0f, 200.0f, Envelope{0.005f, 0.15f, 0.4f, 0.3f});
    const float at[] = {0.08f, 0.17f, 0.25f, 0.36f, 0.5f};
    const float f[] = {620.0f, 800.0f, 540.0f, 900.0f, 700.0f};
    // Each blip glides up by a factor of 1.8, the first from 620 to 1116 Hz. at and f are read in
    // step, so both need five entries.
    for (int i = 0; i < 5; ++i)
        s.Tone(at[i], 0.07f, f[i], f[i] * 1.8f, Wave::Sine, 0.35f, kHit);
    return s;
}

Synth Grass() {
    Synth s(0.55f, 41);
    for (int i = 0; i < 4; ++i)
        s.Noise(0.1f * float(i), 0.18f, 0.8f, 6000.0f, 4000.0f, 2500.0f, Envelope{0.02f, 0.05f, 0.5f, 0.08f});
    return s;
}

Synth GetCoins() {
    Synth s(0.7f);
    for (int i = 0; i < 3; ++i) {
        s.Bell(0.12f * float(i), 0.4f, Note(14), 0.5f);
        s.Bell(0.12f * float(i) + 0.06f, 0.45f, Note(19), 0.5f);
    }
    return s;
}

Synth PointsUp() {
    Synth s(0.22f);
    s.Tone(0.0f, 0.2f, Note(7), Note(19), Wave::Square, 0.4f, kPluck);
    return s;
}

Synth Star(int tier) {
    Synth s(0.9f);
    // Tiers 1, 2 and 3 give bases 7, 11 and 15; the same root, fifth and octave move up four
    // semitones per tier.
    const int base = 3 + 4 * tier;
    s.Bell(0.0f, 0.8f, Note(base), 0.6f);
    s.Bell(0.1f, 0.8f, Note(base + 7), 0.5f);
    s.Bell(0.2f, 0.7f, Note(base + 12), 0.4f);
    return s;
}

Synth Stage3() {
    Synth s(1.3f);
    const int chord[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) {
        // Each later note is shortened by its delay, so all four tones end together at 1.1 s.
        s.Tone(0.1f * float(i), 1.1f - 0.1f * float(i), Note(chord[i]), Note(chord[i]), Wave::Saw, 0.22f,
               kPad);
        s.Bell(0.1f * float(i), 0.9f, Note(chord[i] + 12), 0.3f);
    }
    return s;
}

Synth LevelFinish() {
    Synth s(1.8f);
    const int melody[] = {3, 7, 10, 15, 10, 15};
    const float at[] = {0.0f, 0.15f, 0.3f, 0.45f, 0.7f, 0.85f};
    for (int i = 0; i < 6; ++i)
        s.Tone(at[i], 0.3f, Note(melody[i]), Note(melody[i]), Wave::Square, 0.3f, kPluck);
    s.Tone(0.85f, 0.95f, Note(-9), Note(-9), Wave::Triangle, 0.4f, kPad);
    s.Tone(0.85f, 0.95f, Note(-2), Note(-2), Wave::Triangle, 0.3f, kPad);
    s.Bell(0.85f, 0.95f, Note(22), 0.35f);
    return s;
}

// Each take of a streak plays one semitone higher.
Synth Combo(int n) {
    Synth s(0.35f);
    const float f = Note(3 + (n - 1));
    s.Tone(0.0f, 0.3f, f, f, Wave::Triangle, 0.6f, kPluck);
    s.Bell(0.0f, 0.32f, f * 2.0f, 0.35f);
    return s;
}

// A loop of four bars of four beats; every note ends before the loop point so it repeats cleanly.
Synth Music(int variant) {
    // Variant 0 runs at 96 beats a minute, giving 0.625 s beats and a 20 s buffer; variant 3 runs
    // at 120, giving 0.5 s and 16 s.
    const float beat = 60.0f / (96.0f + 8.0f * float(variant));
    const int bars = 8;
    Synth s(beat * 4.0f * float(bars), uint32_t(100 + variant));
    // I - vi - IV - V in a key that moves with the variant
    const int key = -9 + 2 * variant;
    const int roots[] = {0, 9, 5, 7};
    const int pattern[] = {0, 4, 7, 12, 7, 4, 7, 4};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = key + roots[bar % 4];
        const float t0 = beat * 4.0f * float(bar);
        s.Tone(t0, beat * 3.8f, Note(root - 12), Note(root - 12), Wave::Triangle, 0.35f, kPad);
        s.Tone(t0, beat * 3.8f, Note(root + 4), Note(root + 4), Wave::Sine, 0.08f, kPad);
        for (int i = 0; i < 8; ++i) {
            // Adding bar rotates the figure: bar 0 opens on step 0, bar 1 on step 4, bar 2 on step
            // 7.
            const int step = pattern[(i + bar) % 8];
            const bool minor = roots[bar % 4] == 9;
            // In the bars whose root offset is 9, the major third (4 semitones) is lowered to a
            // minor one (3).
            const int third = (step == 4 && minor) ? 3 : step;
            // The last note starts at beat 3.5 and lasts 0.45 beats, so it ends at 3.95, inside
            // its own bar.
            s.Tone(t0 + beat * 0.5f * float(i), beat * 0.45f, Note(root + 12 + third),
                   Note(root + 12 + third), Wave::Square, 0.1f, kPluck);
        }
        s.Noise(t0, 0.05f, 0.15f, 8000.0f, 6000.0f, 4000.0f, kHit);
        s.Noise(t0 + beat * 2.0f, 0.05f, 0.12f, 8000.0f, 6000.0f, 4000.0f, kHit);
    }
    return s;
}

}  // namespace

std::vector<SoundBook::Entry> SoundBook::All() {
    // main turns each name into a file name, so a duplicate would overwrite the earlier sound.
    std::vector<Entry> all = {
        {"ClickError", false, ClickError},
        {"CardFly", false, CardFly},
        {"Flip", false, Flip},
        {"MissCard", false, MissCard},
        {"UseWild", false, UseWild},
        {"UseLightning", false, UseLightning},
        {"WaterSplash", false, WaterSplash},
        {"Grass", false, Grass},
        {"GetCoins", false, GetCoins},
        {"pointsup", false, PointsUp},
        {"Star1", false, [] { return Star(1); }},
        {"Star2", false, [] { return Star(2); }},
        {"Star3", false, [] { return Star(3); }},
        {"Stage3", false, Stage3},
        {"LevelFinish", false, LevelFinish},
        {"bgm", true, [] { return Music(0); }},
    };
    // Further loops for the music bundle.
    for (int v = 1; v <= 3; ++v)
        all.push_back({"bgm" + std::to_string(v), true, [v] { return Music(v); }});
    // n is captured by value because make runs after this loop has ended, when a reference would
    // dangle.
    for (int n = 1; n <= 21; ++n)
        all.push_back({"combo" + std::to_string(n), false, [n] { return Combo(n); }});
    return all;
}
