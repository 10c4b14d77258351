// sfxgen: synthesises the game's sound effects as 8-bit unsigned mono PCM WAVE files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

// A sound in the making: samples in -1 … 1 at a rate.
struct Sound {
  uint32_t rate;
  std::vector<double> samples;
};

struct Effect {
  uint16_t id;
  const char* name;
  uint32_t rate;
  uint32_t length;  // samples
  void (*make)(Sound& sound);
};

// The nine effects, in id order.
const std::vector<Effect>& Effects();

// Building blocks (synth.cpp).
double Sine(double phase);  // phase in cycles
double Square(double phase, double duty);
double Saw(double phase);
double Triangle(double phase);
double Noise(uint32_t& state);  // white, -1 … 1
// A tone: frequency glides exponentially from f0 to f1 over the tone's length; shape maps a
// phase in cycles to a value.
void AddTone(Sound& s, double start, double length, double f0, double f1, double gain, double attack, double decay,
             double (*shape)(double));
// An exponential envelope: rises over attack seconds, then falls by e every decay seconds.
double Envelope(double t, double attack, double decay);
// 1, falling to 0 over the last 10 ms of a tone of length seconds, so that tones end without a click.
double TailFade(double t, double length);
// One-pole low-pass filter with a cut-off in Hz, applied in place between two times.
void LowPass(Sound& s, double cutoff);
void HighPass(Sound& s, double cutoff);
// Scales the sound so that its largest magnitude is peak.
void Normalise(Sound& s, double peak);
// Shapes the last seconds down to silence so that the sample ends without a click.
void FadeOut(Sound& s, double seconds);

// The WAVE file (wave_file.cpp): RIFF, "fmt ", "data" (padded when odd), then any extra
// chunks (the invalid-choice sound carries a "LIST" chunk of text).
std::vector<uint8_t> EncodeWave(const Sound& s, const std::vector<std::pair<std::string, std::string>>& info);

}  // namespace sfxgen
