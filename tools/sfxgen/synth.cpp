// sfxgen's building blocks: oscillators, noise, envelopes, filters and level.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/sfxgen.h"

namespace sfxgen {

// Each step works on the sample vector in place: the oscillators turn a phase in cycles into a
// value, AddTone mixes an enveloped tone over what is already there, and the filters, Normalise
// and FadeOut rewrite the result. Overlapping tones simply add up and may pass 1 until Normalise
// scales them.
double Sine(double phase) { return std::sin(2 * std::numbers::pi * phase); }

double Square(double phase, double duty) { return phase - std::floor(phase) < duty ? 1.0 : -1.0; }

double Saw(double phase) { return 2 * (phase - std::floor(phase)) - 1; }

double Triangle(double phase) {
  const double p = phase - std::floor(phase);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

// The caller keeps the state, so the same seed repeats the same noise. The seed must not be zero:
// shifts and xors leave zero at zero, and each call would return -1.
double Noise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<double>(state) / 2147483648.0 - 1.0;
}

double TailFade(double t, double length) { return std::clamp((length - t) / 0.01, 0.0, 1.0); }

double Envelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void AddTone(Sound& s, double start, double length, double f0, double f1, double gain, double attack, double decay,
             double (*shape)(double)) {
  const double rate = s.rate;
  const size_t first = static_cast<size_t>(std::max(0.0, start * rate));
  const size_t last = std::min(s.samples.size(), static_cast<size_t>((start + length) * rate));
  double phase = 0;
  for (size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / rate;
    const double f = f0 * std::pow(f1 / f0, t / length);
    s.samples[i] += gain * Envelope(t, attack, decay) * TailFade(t, length) * shape(phase);
    // Adding up the phase step by step keeps the waveform continuous while the frequency glides.
    phase += f / rate;
  }
}

void LowPass(Sound& s, double cutoff) {
  const double a = 1 - std::exp(-2 * std::numbers::pi * cutoff / s.rate);
  double y = 0;
  for (double& x : s.samples) x = y += a * (x - y);
}

void HighPass(Sound& s, double cutoff) {
  const double a = std::exp(-2 * std::numbers::pi * cutoff / s.rate);
  double previousIn = 0;
  double y = 0;
  for (double& x : s.samples) {
    y = a * (y + x - previousIn);
    previousIn = x;
    x = y;
  }
}

void Normalise(Sound& s, double peak) {
  double largest = 0;
  for (double x : s.samples) largest = std::max(largest, std::abs(x));
  // Silence has no peak to scale by; dividing by it would turn the samples into NaN.
  if (largest == 0) return;
  for (double& x : s.samples) x *= peak / largest;
}

void FadeOut(Sound& s, double seconds) {
  const size_t n = std::min(s.samples.size(), static_cast<size_t>(seconds * s.rate));
  for (size_t i = 0; i < n; ++i) s.samples[s.samples.size() - 1 - i] *= static_cast<double>(i) / n;
}

}  // namespace sfxgen
