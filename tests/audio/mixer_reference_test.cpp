// The mixer against a plain reference: one frame at a time, one voice at a time, the sample
// read, scaled, panned and the position stepped exactly as the mixer's rules say. Random voices
// of every format, step, loop, volume and alignment, changed between renders of random
// lengths, must come out sample for sample the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/mixer_loops.h"

namespace {

int64_t ReferenceSample(const MixerChannel& c) {
  switch (c.format) {
    case kMixerUnsigned8: return (static_cast<int64_t>(*c.position) - 128) * c.volume;
    case kMixerSigned8: return static_cast<int64_t>(static_cast<int8_t>(*c.position)) * c.volume;
    default: {
      const int16_t s = static_cast<int16_t>(static_cast<uint16_t>(c.position[0] | (c.position[1] << 8)));
      return (static_cast<int64_t>(s) * c.volume) / 256;
    }
  }
}

// One output frame on: the fraction carries, whole source samples are skipped, and a step that
// would leave no whole sample goes to the loop start (or idle).
void ReferenceStep(MixerChannel& c) {
  const int64_t bytes = c.format == kMixerSigned16 ? 2 : 1;
  const uint64_t t = static_cast<uint64_t>(c.fraction) + c.step;
  c.fraction = static_cast<uint32_t>(t % 65536);
  const uint64_t jump = (t / 65536) * static_cast<uint64_t>(bytes);
  if (jump + static_cast<uint64_t>(bytes) <= static_cast<uint64_t>(c.end - c.position)) {
    c.position += jump;
    return;
  }
  const uint8_t* loop = c.loopStart;
  if (loop != nullptr && (loop < c.start || c.end - loop < bytes)) loop = nullptr;
  c.position = loop;
}

int16_t Clamp(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32767, 32767)); }

void ReferenceRender(MixerChannel* channels, int count, bool stereo, int16_t* out, int frames) {
  if (count <= 0) {
    std::fill(out, out + frames * (stereo ? 2 : 1), int16_t{0});
    return;
  }
  const int64_t gain = 768 / count;
  for (int j = 0; j < frames; ++j) {
    int64_t first = 0, second = 0;
    for (int i = 0; i < count; ++i) {
      MixerChannel& c = channels[i];
      if (c.position == nullptr ||
          (c.format != kMixerUnsigned8 && c.format != kMixerSigned8 && c.format != kMixerSigned16))
        continue;
      const int64_t v = ReferenceSample(c);
      first += stereo ? (c.pan * v) / 16 : v;
      second += (15 - c.pan) * v / 16;
      ReferenceStep(c);
    }
    if (stereo) {
      out[2 * j] = Clamp((first * gain) >> 5);
      out[2 * j + 1] = Clamp((second * gain) >> 5);
    } else {
      out[j] = Clamp((first * gain) >> 6);
    }
  }
}

struct Voices {
  std::mt19937 random;
  std::vector<std::vector<uint8_t>> samples;

  explicit Voices(uint32_t seed) : random(seed) {}

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  uint32_t PickStep() {
    switch (Pick(0, 6)) {
      case 0: return static_cast<uint32_t>(Pick(0, 4096));             // far below one sample a frame
      case 1: return static_cast<uint32_t>(Pick(4096, 65536));         // the usual: upsampling
      case 2: return static_cast<uint32_t>(Pick(65536, 4 * 65536));    // high notes
      case 3: return static_cast<uint32_t>(Pick(4 * 65536, 1 << 24));  // jumps far ahead
      case 4: return 0xFFFFFFFFu;
      case 5: return 0x10000u * static_cast<uint32_t>(Pick(1, 3));
      default: return static_cast<uint32_t>(Pick(20000, 30000));
    }
  }

  int16_t PickVolume() {
    switch (Pick(0, 3)) {
      case 0: return static_cast<int16_t>(Pick(0, 64));
      case 1: return static_cast<int16_t>(Pick(0, 512));
      case 2: return static_cast<int16_t>(Pick(-32768, 32767));
      default: return static_cast<int16_t>(Pick(-300, 0));
    }
  }

  // A new sample for channel c: any length, any alignment, a loop that is valid, missing or not.
  void NewSample(MixerChannel& c) {
    const int length = Pick(0, 9) == 0 ? Pick(1, 4) : Pick(1, 3000);
    const int lead = Pick(0, 3);  // odd starts for 16-bit data
    std::vector<uint8_t> data(static_cast<size_t>(lead + length));
    for (uint8_t& b : data) b = static_cast<uint8_t>(Pick(0, 255));
    samples.push_back(std::move(data));
    const uint8_t* start = samples.back().data() + lead;
    const uint8_t* end = start + length;
    const uint8_t* loop = nullptr;
    switch (Pick(0, 4)) {
      case 0:
      case 1: loop = start + Pick(0, length - 1); break;
      case 2: loop = end - 1; break;       // too short for a 16-bit sample
      case 3: loop = start - lead; break;  // before the start when lead > 0
      default: break;
    }
    const int8_t formats[] = {kMixerUnsigned8, kMixerSigned8, kMixerSigned16, kMixerSigned16, 2};
    const int8_t format = formats[Pick(0, 4)];
    c.SetSample(start, end, loop, 4671, format);
    // Anywhere a whole sample is left, as a trigger or an offset places it.
    const int bytes = format == kMixerSigned16 ? 2 : 1;
    c.position = length < bytes ? nullptr : start + Pick(0, length - bytes);
    c.fraction = static_cast<uint32_t>(Pick(0, 65535));
  }

  void Change(MixerChannel& c) {
    switch (Pick(0, 5)) {
      case 0: NewSample(c); [[fallthrough]];
      case 1: c.step = PickStep(); break;
      case 2: c.SetChannelVolume(PickVolume()); break;
      case 3: c.SetPan(Pick(0, 15)); break;
      case 4: c.SetOffset(static_cast<uint32_t>(Pick(0, 4000))); break;
      default: c.Stop(); break;
    }
  }
};

// Each set of inner loops in turn: the portable ones, and the vector ones this CPU runs.
class MixerReference : public testing::TestWithParam<const char*> {};

const MixerLoops* LoopsNamed(const std::string& name) {
  if (name == "portable") return &MixerPortableLoops();
  if (name == "sse41") return MixerSse41Loops();
  return MixerAvx2Loops();
}

TEST_P(MixerReference, RandomVoicesMatchAPlainPerFrameMixer) {
  const MixerLoops* loops = LoopsNamed(GetParam());
  if (loops == nullptr) GTEST_SKIP() << "this CPU has no " << GetParam();
  for (uint32_t seed = 1; seed <= 160; ++seed) {
    Voices voices(seed);
    voices.samples.reserve(4096);
    const bool stereo = seed % 2 == 0;
    const int count = seed % 16 == 0 ? 0 : voices.Pick(1, kMixerChannelCount);
    Mixer mixer;
    mixer.loops = loops;
    mixer.SetRate(kMixerDefaultRate);
    mixer.InitChannels(count);
    mixer.stereo = stereo ? 1 : 0;
    for (int c = 0; c < count; ++c) {
      voices.NewSample(mixer.channels[c]);
      mixer.channels[c].step = voices.PickStep();
      mixer.channels[c].SetChannelVolume(voices.PickVolume());
      mixer.channels[c].SetPan(voices.Pick(0, 15));
    }
    MixerChannel reference[kMixerChannelCount];
    std::copy(mixer.channels, mixer.channels + kMixerChannelCount, reference);
    int64_t heard = 0;
    for (int piece = 0; piece < 24; ++piece) {
      const int frames = voices.Pick(0, 9) == 0 ? voices.Pick(0, 3) : voices.Pick(1, 900);
      std::vector<int16_t> ours(static_cast<size_t>(frames) * 2 + 1, 0x5555), theirs(ours);
      mixer.Render(ours.data(), frames);
      ReferenceRender(reference, count, stereo, theirs.data(), frames);
      ASSERT_EQ(ours, theirs) << "seed " << seed << ", piece " << piece << " of " << frames << " frames";
      for (int c = 0; c < kMixerChannelCount; ++c) {
        ASSERT_EQ(mixer.channels[c].position, reference[c].position) << "seed " << seed << " channel " << c;
        ASSERT_EQ(mixer.channels[c].fraction, reference[c].fraction) << "seed " << seed << " channel " << c;
      }
      for (int16_t v : ours) heard += v != 0 && v != 0x5555;
      // The same changes to both between renders, as a player's tick makes them.
      for (int k = voices.Pick(0, 4); k > 0 && count > 0; --k) {
        const int c = voices.Pick(0, count - 1);
        voices.Change(mixer.channels[c]);
        reference[c] = mixer.channels[c];
      }
    }
    if (count > 0) {
      EXPECT_GT(heard, 0) << "seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Loops, MixerReference, testing::Values("portable", "sse41", "avx2"),
                         [](const testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
