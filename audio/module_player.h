// Module players: the exchangeable player engine, and the S3M player that walks a module's
// orders, patterns and rows in ticks and drives a group of the mixer's channels directly.
#pragma once

#include <array>
#include <cstdint>

#include "core/kl_types.h"
#include "platform/plat_lock.h"

class Module;
class S3MModule;
class SoundDevice;
struct Mixer;
struct MixerChannel;

// Virtual operations in slot order: the four every player has, then what the audio front
// asks of one.
class ModulePlayer {
 public:
  virtual ~ModulePlayer() = default;
  // Rewinds to the first order with the module's initial speed, tempo and pans, and stops
  // every mixer channel.
  virtual void Reset() = 0;
  // Plays through device's mixer, effects keeping the channels below the first music channel.
  // -18 when the device cannot hand out channels.
  virtual KLStatus AttachDevice(SoundDevice* device, int value) = 0;
  virtual KLStatus AttachMixer(Mixer* mixer) = 0;
  // Binds a module (null: none) and resets.
  virtual void SetModule(Module* module) = 0;

  // Music volume: 256 is the default level, 0 … 512 from the settings dialog.
  virtual void SetVolume(int32_t volume) = 0;
  // Starts the song at order position order: a reset and the new position in one step, so no
  // tick falls between them. The song begins at the next tick.
  virtual void StartAtOrder(int32_t order) = 0;
  virtual void SetFirstMusicChannel(int16_t channel) = 0;
  virtual Mixer* AttachedMixer() const = 0;
};

// The vibrato half-sine.
extern const uint8_t kS3MVibratoTable[32];

// Effect commands, 1 … 26 for the letters A … Z.
inline constexpr uint8_t kS3MSetSpeed = 1;        // A
inline constexpr uint8_t kS3MJumpToOrder = 2;     // B
inline constexpr uint8_t kS3MPatternBreak = 3;    // C
inline constexpr uint8_t kS3MVolumeSlide = 4;     // D
inline constexpr uint8_t kS3MPortaDown = 5;       // E
inline constexpr uint8_t kS3MPortaUp = 6;         // F
inline constexpr uint8_t kS3MTonePorta = 7;       // G
inline constexpr uint8_t kS3MVibrato = 8;         // H
inline constexpr uint8_t kS3MVibratoVolume = 11;  // K
inline constexpr uint8_t kS3MSampleOffset = 15;   // O
inline constexpr uint8_t kS3MSpecial = 19;        // S (S8x pan, SCx note cut)
inline constexpr uint8_t kS3MSetTempo = 20;       // T
inline constexpr uint8_t kS3MGlobalVolume = 22;   // V

// Notes 1..253 play; 254 stops the channel and 255 is an empty note slot.
inline constexpr uint8_t kS3MNoteOff = 254;

// The state of one music channel.
struct S3MChannelState {
  int16_t volume;      // 0..64
  int16_t period;      // the base period, halved as the mixer keeps it
  uint8_t note;        // 0..11
  uint8_t octave;      // the octave + 1
  uint8_t instrument;  // 1-based; 0 = none yet
  uint8_t pan;         // 0..15 as the module counts it: 0 is the left side
  uint8_t lastVolumeSlide;
  int16_t slideSpeed;        // period units a tick, for E, F and G
  int32_t portamentoTarget;  // the period G glides to; 0 = none yet
  uint8_t vibratoDepth;
  uint8_t vibratoSpeed;
  int8_t vibratoPosition;
};

// One unpacked event of the current row.
struct S3MRowEntry {
  uint8_t note;
  uint8_t instrument;
  uint8_t volume;  // volume + 1; 0 = none
  uint8_t command;
  uint8_t parameter;
};

class S3MPlayer : public ModulePlayer {
 public:
  S3MPlayer();
  ~S3MPlayer() override;
  S3MPlayer(const S3MPlayer&) = delete;
  S3MPlayer& operator=(const S3MPlayer&) = delete;

  void Reset() override;
  KLStatus AttachDevice(SoundDevice* device, int value) override;
  KLStatus AttachMixer(Mixer* mixer) override;
  void SetModule(Module* module) override;
  void SetVolume(int32_t volume) override;
  void StartAtOrder(int32_t order) override;
  void SetFirstMusicChannel(int16_t channel) override;
  Mixer* AttachedMixer() const override { return mixer; }

  // Plays framesElapsed frames on and runs the ticks that fall due; answers the frames until
  // the next tick. 8000 without a loaded module.
  int32_t Tick(int32_t framesElapsed);
  // The mixer's tick callback: context is the player.
  static int32_t TickEntry(Mixer* mixer, void* context, int32_t framesElapsed);

  // The mixer channel of music channel c, or null when it has none.
  MixerChannel* ChannelOf(int c) const;

  Mixer* mixer = nullptr;
  S3MModule* module = nullptr;
  int32_t orderIndex = 0;
  int32_t pattern = 0;
  int32_t row = 0;
  int32_t tick = 0;
  int32_t framesIntoTick = 0;
  int32_t tempo = 125;
  int32_t framesPerTick = 441;
  int32_t speed = 6;
  int32_t musicVolume = 256;
  int32_t globalVolume = 64;
  uint8_t needsNewOrder = 1;
  uint8_t jumpPending = 0;
  uint8_t jumpOrder = 0;
  uint8_t jumpRow = 0;
  std::array<S3MChannelState, 32> channelStates{};
  int16_t periodStep = 4;
  const uint8_t* vibratoTable;
  const int16_t* noteTable;
  int16_t firstMusicChannel = 0;
  int16_t musicChannelCount = 0;
  uint8_t inTick = 0;
  std::array<S3MRowEntry, 32> rowBuffer{};
  const uint8_t* patternRead = nullptr;  // the next packed byte; null when there is none
  const uint8_t* patternEnd = nullptr;

 private:
  // Holds the device lock (when the player plays through a device) and then the player lock.
  class Locks {
   public:
    explicit Locks(S3MPlayer& player);
    ~Locks();
    Locks(const Locks&) = delete;
    Locks& operator=(const Locks&) = delete;

   private:
    S3MPlayer& player_;
  };

  void ProcessRow();
  bool EnterOrder();  // false when the order was a marker and the next must be tried
  void UnpackRow();
  void HandleNote(int c, const S3MRowEntry& entry);
  void RowEffect(int c, const S3MRowEntry& entry);
  void TickEffect(int c, const S3MRowEntry& entry);
  void VolumeSlide(int c, uint8_t parameter, bool firstTick);
  void VibratoStep(int c);
  void ApplyVolume(int c, int32_t global);
  void UpdateFramesPerTick();
  void StopMusicChannels();

  plat::CriticalSection lock_;
  plat::CriticalSection* deviceLock_ = nullptr;
  plat::CriticalSection* attachingLock_ = nullptr;  // the device's lock while AttachDevice runs
  int32_t markersThisTick_ = 0;
};
