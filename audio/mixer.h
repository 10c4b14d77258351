// The software mixer: up to 32 voices of 8-bit (or 16-bit) samples, resampled by a 16.16 step,
// scaled by volume and pan and summed into 16-bit PCM at the output rate.
//
// Every change of a channel or of the mixer made outside the output thread is made holding the
// sound device's lock (MixerDevice::DeviceLock), since Render runs on the output thread.
#pragma once

#include <cstdint>

inline constexpr int kMixerChannelCount = 32;
inline constexpr int16_t kMixerAccumulatorLength = 256;  // accumulator entries (frames in mono)
inline constexpr uint16_t kMixerDefaultRate = 22050;
inline constexpr int32_t kMixerPlainPeriod = 1712;  // plays a sample at (close to) its own rate

// Sample formats a channel can play; any other value is never mixed.
inline constexpr int8_t kMixerUnsigned8 = 0;  // 8-bit unsigned, 128 is silence
inline constexpr int8_t kMixerSigned8 = 1;    // 8-bit signed
inline constexpr int8_t kMixerSigned16 = 3;   // 16-bit signed little-endian

// The periods of the twelve semitones of an octave, lowest note first.
extern const int16_t kMixerNoteTable[12];

struct Mixer;
struct MixerLoops;

// Called by Render where a tick falls: gets the frames rendered since the last call and
// answers the frames until it wants to be called again (answers below 1 count as 1).
using MixerTickCallback = int32_t (*)(Mixer* mixer, void* context, int32_t framesElapsed);

// One voice.
struct MixerChannel {
  uint32_t rateFactor;       // turns a period into a step for this sample
  int32_t period;            // the last period set, halved
  uint32_t step;             // 16.16 source samples per output frame
  int16_t volume;            // 256 is an effect at the default level
  int16_t pan;               // 0..15: 15 is the first (left) output channel, 0 the second
  uint32_t fraction;         // 16-bit fraction of the play position
  const uint8_t* start;      // first byte of the sample data
  const uint8_t* position;   // next source sample; null: idle
  const uint8_t* loopStart;  // null: the sample does not loop
  const uint8_t* end;        // just past the last byte of the sample (or of the loop)
  uint16_t outputRate;
  int8_t format;             // kMixerUnsigned8, kMixerSigned8 or kMixerSigned16
  const int16_t* noteTable;  // kMixerNoteTable once the mixer has set it

  // Stores the sample; the play position and step are not touched.
  void SetSample(const uint8_t* sampleStart, const uint8_t* sampleEnd, const uint8_t* sampleLoopStart,
                 uint32_t sampleRateFactor, int8_t sampleFormat);
  void SetChannelVolume(int16_t newVolume);
  void SetPan(int newPan);  // clamped to 0..15
  // Sets the step for period p (integer steps; a period giving no usable step changes
  // nothing). The play position is not touched.
  void SetPeriod(int32_t p);
  // SetPeriod (p) and play from the start; a channel without a rate factor or without
  // sample data becomes idle instead.
  void Trigger(int32_t p);
  // Trigger at ((noteTable[note] x 16) >> octave) x 2. Notes outside 0..11 change nothing.
  void TriggerNote(int octave, int note);
  // Play position = start + bytes; an offset at or past the end acts as reaching the end
  // (the channel goes to its loop start, or idle when it does not loop).
  void SetOffset(uint32_t bytes);
  void Stop();
  bool IsIdle() const { return position == nullptr; }
};

struct Mixer {
  MixerChannel channels[kMixerChannelCount];
  int16_t channelCount;  // channels 0 .. count-1 are mixed
  uint16_t outputRate;
  uint8_t stereo;  // interleaved two-channel output, first channel left
  MixerTickCallback tickCallback;
  void* tickContext;
  int32_t framesUntilTick;
  int32_t framesSinceTick;
  int32_t* accumulator;  // kMixerAccumulatorLength entries, owned
  int16_t accumulatorLength;
  // The inner loops Render runs (audio/mixer_loops.h): the CPU's vector ones where it has
  // them. Every set gives the same samples.
  const MixerLoops* loops;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Channel count = count (clamped to 0..32); all 32 channels are cleared (so stopped) and
  // given the output rate (when it is not 0) and the note table.
  void InitChannels(int count);
  // Stores the output rate and gives it, and the note table, to all 32 channels.
  void SetRate(uint16_t rate);
  // Null removes the callback. Both frame counters become 0, so the next Render calls it at once.
  void SetTickCallback(MixerTickCallback callback, void* context);
  void StopAll();
  // Fills output with frames frames of 16-bit PCM (interleaved when stereo), calling the tick
  // callback where ticks fall. Integer only; allocates nothing.
  void Render(int16_t* output, int32_t frames);

  // The two mixing routines behind Render. Mono mixes formats 0, 1 and 3 (a 16-bit sample is
  // scaled like the stereo routine does, so module music is heard on mono output too);
  // stereo mixes all three with the pan law.
  void RenderMono(int16_t* output, int32_t frames);
  void RenderStereo(int16_t* output, int32_t frames);
};
