// sfxgen's nine recipes, one per sound effect of the game, with the rates and lengths the
// program's sound table lists.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/sfxgen.h"

namespace sfxgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The loudest an effect may peak, as a share of 8-bit full scale. Alone in a mix of four
// channels at the default volume the mixer multiplies a sample by 3 x 256, so 42 of 127 is
// the most that passes unclipped; the effects stay just under it.
constexpr double kPeak = 0.32;

// A band-limited tone made of harmonics k = 1, 2, … below the cut-off (and below Nyquist),
// each weighted by weight(k). Frequency glides from f0 to f1.
template <typename Weight>
void AddHarmonicTone(Sound& s, double start, double length, double f0, double f1, double gain, double attack,
                     double decay, double cutoff, Weight weight, double vibratoHz = 0, double vibratoDepth = 0) {
  const double rate = s.rate;
  const double limit = std::min(cutoff, 0.45 * rate);
  const size_t first = static_cast<size_t>(std::max(0.0, start * rate));
  const size_t last = std::min(s.samples.size(), static_cast<size_t>((start + length) * rate));
  double phase = 0;
  for (size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / rate;
    double f = f0 * std::pow(f1 / f0, t / length);
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
    double v = 0;
    for (int k = 1; k * f < limit; ++k) v += weight(k) * std::sin(kTwoPi * k * phase);
    s.samples[i] += gain * Envelope(t, attack, decay) * TailFade(t, length) * v;
    phase += f / rate;
  }
}

double SawWeight(int k) { return 1.0 / k; }
double SquareWeight(int k) { return k % 2 ? 1.0 / k : 0.0; }

// A short burst of noise, high-passed, for the edges of clicks and pops.
void AddNoiseBurst(Sound& s, double start, double length, double gain, double decay, uint32_t seed) {
  Sound burst{s.rate, std::vector<double>(s.samples.size(), 0.0)};
  const size_t first = static_cast<size_t>(start * s.rate);
  const size_t last = std::min(s.samples.size(), static_cast<size_t>((start + length) * s.rate));
  for (size_t i = first; i < last; ++i)
    burst.samples[i] = Noise(seed) * Envelope(static_cast<double>(i - first) / s.rate, 0.0005, decay);
  HighPass(burst, 1200);
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] += gain * burst.samples[i];
}

// A decaying resonance, as a struck wooden block rings.
void AddRing(Sound& s, double start, double frequency, double gain, double decay) {
  AddTone(s, start, decay * 8, frequency, frequency, gain, 0.0005, decay, Sine);
}

// Invalid choice: a low, dull buzz of two slightly detuned saws, filtered.
void MakeInvalid(Sound& s) {
  AddHarmonicTone(s, 0, 0.12, 110, 104, 0.6, 0.004, 0.09, 1500, SawWeight);
  AddHarmonicTone(s, 0, 0.12, 116.5, 110, 0.5, 0.004, 0.09, 1500, SawWeight);
  LowPass(s, 700);
  FadeOut(s, 0.02);
  Normalise(s, kPeak);
}

// Molecule: a bright pop (a falling pitch over a noise edge) and a two-note sparkle.
void MakeMolecule(Sound& s) {
  AddTone(s, 0, 0.06, 1500, 330, 1.0, 0.001, 0.025, Sine);
  AddNoiseBurst(s, 0, 0.012, 0.35, 0.003, 0x1234567u);
  AddHarmonicTone(s, 0.035, 0.57, 1568, 1568, 0.35, 0.002, 0.12, 3400, [](int k) { return k == 1 ? 1.0 : 0.25 / k; });
  AddHarmonicTone(s, 0.09, 0.52, 2093, 2093, 0.3, 0.002, 0.14, 3400, [](int k) { return k == 1 ? 1.0 : 0.0; });
  FadeOut(s, 0.03);
  Normalise(s, kPeak);
}

// Timer tick: a sharp wooden tick at once and a softer, lower tock half a second later.
void MakeTimerTick(Sound& s) {
  AddNoiseBurst(s, 0, 0.004, 0.6, 0.0015, 0xC10C4u);
  AddRing(s, 0, 1800, 0.8, 0.012);
  AddRing(s, 0, 2650, 0.3, 0.006);
  AddNoiseBurst(s, 0.5, 0.004, 0.4, 0.0015, 0x70C4u);
  AddRing(s, 0.5, 1250, 0.55, 0.014);
  AddRing(s, 0.5, 1900, 0.2, 0.006);
  Normalise(s, kPeak);
}

// Level-up: a rising major arpeggio, C5 E5 G5 C6 E6, landing on a held G6 with vibrato.
void MakeLevelUp(Sound& s) {
  const double notes[] = {523.25, 659.26, 783.99, 1046.5, 1318.5};
  for (int i = 0; i < 5; ++i)
    AddHarmonicTone(s, 0.085 * i, 0.25, notes[i], notes[i], 0.5, 0.003, 0.09, 3300, SquareWeight);
  AddHarmonicTone(s, 0.425, 0.445, 1568.0, 1568.0, 0.55, 0.004, 0.22, 3300, SquareWeight, 6.0, 0.006);
  FadeOut(s, 0.06);
  Normalise(s, kPeak);
}

// Game over: three falling notes and a long sinking one, a brassy saw through a soft filter.
void MakeGameOver(Sound& s) {
  const double notes[] = {392.0, 370.0, 349.2};
  for (int i = 0; i < 3; ++i)
    AddHarmonicTone(s, 0.24 * i, 0.23, notes[i], notes[i] * 0.985, 0.5, 0.02, 0.12, 2400, SawWeight);
  AddHarmonicTone(s, 0.72, 0.39, 329.6, 277.2, 0.55, 0.02, 0.25, 2400, SawWeight, 5.5, 0.012);
  LowPass(s, 1400);
  FadeOut(s, 0.12);
  Normalise(s, kPeak);
}

// Bomb: a blast of noise whose filter closes from bright to a low rumble, over a falling thump
// and a scatter of crackles.
void MakeBomb(Sound& s) {
  uint32_t seed = 0xB0B0Bu;
  double y = 0;
  const double rate = s.rate;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double cutoff = 150 + 2800 * std::exp(-t / 0.12);
    const double a = 1 - std::exp(-kTwoPi * cutoff / rate);
    y += a * (Noise(seed) - y);
    s.samples[i] = 1.6 * y * Envelope(t, 0.002, 0.38);
  }
  AddTone(s, 0, 0.6, 95, 38, 0.7, 0.002, 0.22, Sine);
  uint32_t crackle = 0xC4AC1u;
  for (int i = 0; i < 18; ++i) {
    const double at = 0.02 + 0.6 * (Noise(crackle) * 0.5 + 0.5) * (Noise(crackle) * 0.5 + 0.5);
    AddNoiseBurst(s, at, 0.006, 0.25 * std::exp(-at / 0.3), 0.002, crackle);
  }
  FadeOut(s, 0.15);
  Normalise(s, kPeak);
}

// Select: a quick rising blip and a faint echo of it.
void MakeSelect(Sound& s) {
  auto blip = [&](double start, double gain) {
    AddHarmonicTone(s, start, 0.3, 700, 1050, gain, 0.003, 0.07, 3300, [](int k) {
      return k == 1 ? 1.0 : k == 2 ? 0.2 : 0.0;
    });
  };
  blip(0, 1.0);
  blip(0.13, 0.3);
  FadeOut(s, 0.03);
  Normalise(s, kPeak * 0.9);
}

// Atom move: a soft rolling blip, quiet since it repeats at every step of a journey.
void MakeAtomMove(Sound& s) {
  AddHarmonicTone(s, 0, 0.46, 440, 520, 0.6, 0.005, 0.08, 2000, [](int k) { return k % 2 ? 1.0 / (k * k) : 0.0; });
  uint32_t seed = 0xA70Bu;
  Sound swish{s.rate, std::vector<double>(s.samples.size(), 0.0)};
  for (size_t i = 0; i < swish.samples.size(); ++i)
    swish.samples[i] = Noise(seed) * Envelope(static_cast<double>(i) / s.rate, 0.01, 0.06);
  LowPass(swish, 1800);
  HighPass(swish, 500);
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] += 0.5 * swish.samples[i];
  FadeOut(s, 0.05);
  Normalise(s, kPeak * 0.7);
}

// Ambient: bubbles rising in a flask, a handful of quick upward chirps over a faint hum.
void MakeAmbient(Sound& s) {
  const double starts[] = {0.0, 0.06, 0.15, 0.22, 0.31};
  const double pitches[] = {620, 880, 540, 1040, 760};
  for (int i = 0; i < 5; ++i)
    AddTone(s, starts[i], 0.06, pitches[i], pitches[i] * 1.7, 0.7 - 0.08 * i, 0.002, 0.025, Sine);
  AddHarmonicTone(s, 0, 0.46, 110, 110, 0.08, 0.05, 0.3, 600, SawWeight);
  FadeOut(s, 0.04);
  Normalise(s, kPeak * 0.85);
}

}  // namespace

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {4000, "invalid", 7333, 884, MakeInvalid},        {4001, "molecule", 7333, 4469, MakeMolecule},
      {4003, "timer tick", 7333, 10016, MakeTimerTick}, {4004, "level-up", 7333, 6385, MakeLevelUp},
      {4005, "game over", 7333, 8143, MakeGameOver},    {4007, "bomb", 7333, 10309, MakeBomb},
      {4008, "select", 7333, 3262, MakeSelect},         {4009, "atom move", 8000, 3667, MakeAtomMove},
      {4010, "ambient", 8000, 3667, MakeAmbient},
  };
  return effects;
}

}  // namespace sfxgen
