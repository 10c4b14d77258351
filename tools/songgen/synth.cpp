// songgen's instruments, synthesised as 8-bit unsigned samples: looping tones built from
// harmonics (pulse, saw, triangle, with detuned voices and an attack), decaying plucks and
// bells, and the drums (kick, snare, hats) from sweeps and noise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "tools/songgen/song.h"

namespace songgen {
namespace {

constexpr double kMiddleC = 261.6255653;  // C-4, the pitch a module sample's C2SPD names
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Reads an instrument's parameters and remembers failure in ok, so a synthesiser can fetch them
// all and test once before using them.
struct ParamReader {
  const InstrumentDesc& desc;
  std::string* error;
  bool ok = true;

  double Number(const std::string& key, double fallback, double low, double high) {
    auto it = desc.params.find(key);
    if (it == desc.params.end()) return fallback;
    try {
      size_t used = 0;
      const double v = std::stod(it->second, &used);
      // Trailing text and values outside the inclusive bounds join stod's own failures in the
      // catch below, giving one message for all.
      if (used != it->second.size() || v < low || v > high) throw 0;
      return v;
    } catch (...) {
      // Only the first bad parameter writes the message; later ones leave it in place and return
      // their fallback too.
      if (ok)
        *error = "line " + std::to_string(desc.line) + ": " + desc.name + ": '" + key + "' must lie in " +
                 std::to_string(low) + " … " + std::to_string(high);
      ok = false;
      return fallback;
    }
  }
  std::string Text(const std::string& key, const std::string& fallback) {
    auto it = desc.params.find(key);
    return it == desc.params.end() ? fallback : it->second;
  }
};

// Amplitude of harmonic h (1-based) of a waveform; 0 where the waveform has none.
double Harmonic(const std::string& wave, int h, double duty) {
  if (wave == "sine") return h == 1 ? 1.0 : 0.0;
  if (wave == "saw") return 1.0 / h;
  if (wave == "square") return h % 2 ? 1.0 / h : 0.0;
  // Odd harmonics fall with the square of h and alternate in sign: 1, -1/9, 1/25 for h = 1, 3, 5.
  if (wave == "triangle") return h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0.0;
  // The duty shapes the spectrum: at 0.5 the even harmonics all but vanish, and h = 1 and 3 give 1
  // and -1/3.
  if (wave == "pulse") return std::sin(std::numbers::pi * h * duty) / h;
  return 0.0;
}

bool KnownWave(const std::string& wave) {
  return wave == "sine" || wave == "saw" || wave == "square" || wave == "triangle" || wave == "pulse";
}

// A small deterministic noise source.
struct Noise {
  uint32_t state;
  double Next() {
    // Unsigned arithmetic wraps by definition, so a given seed yields the same sequence on each
    // run.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits, the least random in this kind of generator, leaves 24 bits, which
    // map to -1 up to just under 1.
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

// Scales the loudest point to 120 steps either side of 128, which is silence. With a peak of 0.5,
// a value of -0.25 becomes -60 and is stored as 68. The synthesisers therefore need not watch
// their absolute level; relative loudness between instruments comes from SampleData::volume.
void Quantise(const std::vector<double>& wave, SampleData* sample) {
  // The tiny floor keeps an all-zero wave from dividing by zero; it comes out as plain 128s.
  double peak = 1e-9;
  for (double v : wave) peak = std::max(peak, std::abs(v));
  sample->data.resize(wave.size());
  for (size_t i = 0; i < wave.size(); ++i) {
    const long q = std::lround(wave[i] / peak * 120.0);
    sample->data[i] = static_cast<uint8_t>(std::clamp<long>(q, -127, 127) + 128);
  }
}

// A tone whose loop holds whole cycles of every voice, so it repeats without a seam. Before
// the loop: the attack and the decay to the sustain level, brighter at first.
bool Tone(const InstrumentDesc& desc, SampleData* sample, std::string* error) {
  ParamReader r{desc, error};
  const std::string wave = r.Text("wave", "saw");
  const double duty = r.Number("duty", 0.5, 0.05, 0.95);
  const int period = static_cast<int>(r.Number("period", 32, 4, 512));
  const int cycles = static_cast<int>(r.Number("cycles", 16, 1, 512));
  const double rolloff = r.Number("rolloff", 0.15, 0, 5);
  const int chorus = static_cast<int>(r.Number("chorus", 0, 0, 3));
  const double attack = r.Number("attack", 0.005, 0, 2);
  const double decay = r.Number("decay", 0.1, 0, 4);
  const double sustain = r.Number("sustain", 0.8, 0, 1);
  const double bright = r.Number("bright", 0, 0, 1);
  const double breath = r.Number("breath", 0, 0, 1);  // noise in the attack
  if (!r.ok) return false;
  if (!KnownWave(wave)) {
    *error = "line " + std::to_string(desc.line) + ": " + desc.name + ": unknown wave '" + wave + "'";
    return false;
  }
  // One cycle takes period samples, so playing at this rate sounds middle C: 32 × 261.63 rounds to
  // 8372.
  sample->c2spd = static_cast<uint32_t>(std::lround(period * kMiddleC));
  const double rate = sample->c2spd;
  const int loopLength = period * cycles;
  // With the default times at 8372 samples a second, the head is 879 samples, of which the attack
  // takes 42.
  const int head = static_cast<int>(std::lround((attack + decay) * rate));
  const int attackSamples = std::max(1, static_cast<int>(std::lround(attack * rate)));
  const int harmonics = std::max(1, static_cast<int>(period * 0.45));
  // Voices: the tone itself and up to three detuned by one cycle over the loop either way.
  std::vector<int> voiceCycles{cycles};
  // With 16 cycles and chorus 3 the extra voices get 17, 15 and 18. The counts must stay whole
  // numbers, or the loop would click where it wraps.
  for (int v = 1; v <= chorus; ++v) voiceCycles.push_back(v % 2 ? cycles + (v + 1) / 2 : cycles - (v + 1) / 2);
  // Seeding from the line number makes the noise repeatable and different between instruments.
  // Moving the instrument to another line of the description changes its breath.
  Noise noise{12345u + static_cast<uint32_t>(desc.line)};
  std::vector<double> out(static_cast<size_t>(head + loopLength));
  for (int t = 0; t < head + loopLength; ++t) {
    // 0 → 1 over the head: the brightness and the level settle exactly where the loop begins.
    const double left = t < head ? 1.0 - static_cast<double>(t) / head : 0.0;
    const double settle = left * left;
    // A smaller rolloff leaves more of the high harmonics. With bright at 1 it starts from 0 and
    // reaches its full value as the loop begins.
    const double r0 = rolloff * (1.0 - bright * settle);
    double level = sustain;
    if (t < attackSamples) {
      level = static_cast<double>(t) / attackSamples;
    } else if (t < head) {
      const double d = static_cast<double>(t - attackSamples) / std::max(1, head - attackSamples);
      // A smooth step from 1 down to sustain, flat at both ends. Halfway, with sustain 0.8, the
      // level is 0.9.
      level = 1.0 + (sustain - 1.0) * d * d * (3 - 2 * d);
    }
    double s = 0;
    for (size_t v = 0; v < voiceCycles.size(); ++v) {
      // Frequency in cycles per sample: 16 cycles over 512 samples is 1/32. Each harmonic is a
      // whole multiple, so it too completes whole cycles in the loop.
      const double f = static_cast<double>(voiceCycles[v]) / loopLength;
      for (int h = 1; h <= harmonics; ++h) {
        // Stays below half the sampling rate, where harmonics would fold back as false tones.
        // Frequency rises with h, so the rest can be dropped as well.
        if (f * h >= 0.45) break;
        const double a = Harmonic(wave, h, duty) * std::exp(-r0 * (h - 1));
        if (a == 0) continue;
        // The phase offset keeps the extra voices from starting in step with the first, whose
        // offset is 0.
        s += a * std::sin(kTwoPi * f * h * t + 0.7 * static_cast<double>(v) * h);
      }
    }
    s /= static_cast<double>(voiceCycles.size());
    // Noise does not repeat, so it is confined to the head, and settle fades it out before the
    // loop begins.
    if (breath > 0 && t < head) s += breath * settle * noise.Next() * 0.6;
    out[static_cast<size_t>(t)] = s * level;
  }
  Quantise(out, sample);
  sample->loop = true;
  sample->loopBegin = static_cast<uint32_t>(head);
  // The end is one past the last loop sample and equals the size of the data.
  sample->loopEnd = static_cast<uint32_t>(head + loopLength);
  return true;
}

// A plucked or struck sound: harmonics (or the given partial ratios) dying away, the higher
// ones sooner; it does not loop.
bool Pluck(const InstrumentDesc& desc, SampleData* sample, std::string* error) {
  ParamReader r{desc, error};
  const std::string wave = r.Text("wave", "saw");
  const double duty = r.Number("duty", 0.5, 0.05, 0.95);
  const int period = static_cast<int>(r.Number("period", 32, 4, 512));
  const double rolloff = r.Number("rolloff", 0.3, 0, 5);
  const double decay = r.Number("decay", 0.4, 0.01, 5);
  const double damping = r.Number("damping", 0.5, 0, 10);
  const double length = r.Number("length", 1.0, 0.05, 4);
  const std::string partials = r.Text("partials", "");
  if (!r.ok) return false;
  if (!KnownWave(wave)) {
    *error = "line " + std::to_string(desc.line) + ": " + desc.name + ": unknown wave '" + wave + "'";
    return false;
  }
  // As in Tone, this rate makes the sample sound middle C. There is no loop to fit here, so period
  // sets only the sampling rate and how many harmonics fit.
  sample->c2spd = static_cast<uint32_t>(std::lround(period * kMiddleC));
  const double rate = sample->c2spd;
  std::vector<std::pair<double, double>> parts;  // ratio, amplitude
  if (!partials.empty()) {
    size_t start = 0;
    int n = 0;
    while (start < partials.size()) {
      const size_t comma = partials.find(',', start);
      char* end = nullptr;
      // Without a further comma the count is huge, and substr cuts it to the rest of the string.
      const std::string item = partials.substr(start, comma - start);
      const double ratio = std::strtod(item.c_str(), &end);
      // end stays at the start when no number was read and stops short of the terminator when text
      // follows it. An empty entry, as in "1,,2", fails the first test.
      if (end == item.c_str() || *end != 0 || ratio <= 0) {
        *error = "line " + std::to_string(desc.line) + ": " + desc.name + ": partials are ratios such as 1,2,3.5";
        return false;
      }
      // Amplitude falls with the place in the list, not with the ratio: at rolloff 0.3 the first
      // three get 1, 0.74 and 0.55. The wave name plays no part in them.
      parts.push_back({ratio, std::exp(-rolloff * n++)});
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else {
    for (int h = 1; h < period * 0.45; ++h)
      parts.push_back({h, Harmonic(wave, h, duty) * std::exp(-rolloff * (h - 1))});
  }
  const int samples = static_cast<int>(length * rate);
  const int fade = std::max(1, samples / 10);
  std::vector<double> out(static_cast<size_t>(samples));
  for (int t = 0; t < samples; ++t) {
    const double seconds = t / rate;
    double s = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
      const double f = kMiddleC * parts[k].first;
      // Skips instead of stopping, since listed partials need not be in rising order.
      if (f >= rate * 0.45) continue;
      // The decay time shrinks as the ratio grows: with decay 0.4 and damping 0.5, ratio 1 dies
      // with a time constant of 0.4 s and ratio 3 with 0.2 s.
      const double tau = decay / (1.0 + damping * (parts[k].first - 1.0));
      s += parts[k].second * std::exp(-seconds / tau) * std::sin(kTwoPi * f * seconds + 0.3 * static_cast<double>(k));
    }
    // The phase offsets mean the sum need not start at zero, so a 2 ms ramp avoids a click. The
    // tail does the same over the last tenth of the sample.
    const double attack = std::min(1.0, t / (rate * 0.002));
    const double tail = t > samples - fade ? static_cast<double>(samples - t) / fade : 1.0;
    out[static_cast<size_t>(t)] = s * attack * tail;
  }
  Quantise(out, sample);
  return true;
}

// Makes the three drum kinds in one loop. The caller passes no other kind, so the last branch can
// take whatever is neither kick nor snare as a hat. All parameters are range-checked, even those
// the kind does not use.
bool Drum(const InstrumentDesc& desc, SampleData* sample, std::string* error) {
  ParamReader r{desc, error};
  const double rate = r.Number("rate", 16000, 4000, 44100);
  const double length = r.Number("length", 0.3, 0.01, 2);
  const double decay = r.Number("decay", 0.1, 0.005, 2);
  const double high = r.Number("high", 150, 20, 8000);
  const double low = r.Number("low", 45, 20, 8000);
  const double sweep = r.Number("sweep", 0.04, 0.001, 1);
  const double tone = r.Number("tone", 0.5, 0, 1);
  if (!r.ok) return false;
  sample->c2spd = static_cast<uint32_t>(rate);
  const int samples = static_cast<int>(length * rate);
  Noise noise{777u + static_cast<uint32_t>(desc.line)};
  std::vector<double> out(static_cast<size_t>(samples));
  double phase = 0;
  double previous = 0;
  double smooth = 0;
  for (int t = 0; t < samples; ++t) {
    const double seconds = t / rate;
    // Drawn once per sample for every kind, so the sequence depends only on the seed, that is, on
    // the description line.
    const double n = noise.Next();
    double s = 0;
    if (desc.kind == "kick") {
      // The pitch slides from high towards low: with the defaults it starts at 150 Hz and is near
      // 84 Hz after 0.04 s.
      const double f = low + (high - low) * std::exp(-seconds / sweep);
      // The phase is summed step by step because the frequency keeps changing; multiplying the
      // current frequency by the time would give the wrong pitch.
      phase += kTwoPi * f / rate;
      s = std::sin(phase) * std::exp(-seconds / decay);
      // A burst of noise over the first 3 ms, fading to nothing, gives the kick its click.
      if (t < rate * 0.003) s += n * 0.3 * (1.0 - t / (rate * 0.003));
    } else if (desc.kind == "snare") {
      phase += kTwoPi * high / rate;
      // Moves halfway to each new noise value, which softens the highest frequencies.
      smooth += (n - smooth) * 0.5;
      // tone balances drum body against noise: 0 is all noise, 1 all body. The body dies away in
      // 0.4 of the noise's decay time.
      s = tone * std::sin(phase) * std::exp(-seconds / (decay * 0.4)) +
          (1.0 - tone) * smooth * std::exp(-seconds / decay);
    } else {  // hat: noise with its low end taken away
      // The difference between neighbouring noise values cancels slow movement and keeps the fast.
      const double hp = n - previous;
      previous = n;
      s = hp * std::exp(-seconds / decay);
    }
    out[static_cast<size_t>(t)] = s;
  }
  Quantise(out, sample);
  return true;
}

}  // namespace

// Sets the name and volume, which every kind shares, then lets the kind choose the synthesiser
// that fills in the data and the rate. On failure the sample may already be partly filled.
bool SynthesiseInstrument(const InstrumentDesc& desc, SampleData* sample, std::string* error) {
  sample->name = desc.name;
  auto volume = desc.params.find("volume");
  int v = 64;
  if (volume != desc.params.end()) v = std::atoi(volume->second.c_str());
  // Clamped before the cast, so a negative or large number cannot wrap in the 8-bit field: 300
  // becomes 64.
  sample->volume = static_cast<uint8_t>(std::clamp(v, 0, 64));
  if (desc.kind == "tone") return Tone(desc, sample, error);
  if (desc.kind == "pluck") return Pluck(desc, sample, error);
  if (desc.kind == "kick" || desc.kind == "snare" || desc.kind == "hat") return Drum(desc, sample, error);
  *error = "line " + std::to_string(desc.line) + ": unknown instrument kind '" + desc.kind + "'";
  return false;
}

}  // namespace songgen
