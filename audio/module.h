// Music modules: the exchangeable module engine and the S3M module, a file read whole into
// memory and indexed so that a player can walk its orders, patterns and instruments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class ModulePlayer;

// Virtual operations in slot order.
class Module {
 public:
  virtual ~Module() = default;
  // Reads and indexes the module file at path: 0, or -1 when it cannot be read or does not
  // hold a module this engine can play (a failed load keeps what was loaded before). A module
  // is loaded before a player plays it: the index is not guarded against a playing player.
  virtual int32_t Load(std::u16string_view path) = 0;
  // A new player of this kind of module, bound to no module and no mixer yet.
  virtual ModulePlayer* CreatePlayer() = 0;
};

inline constexpr int kS3MInstrumentSlots = 100;
inline constexpr int kS3MPatternSlots = 256;
inline constexpr int kS3MChannels = 32;
inline constexpr int kS3MRows = 64;

// Order-list bytes that are not pattern numbers.
inline constexpr uint8_t kS3MOrderMarker = 254;  // skipped
inline constexpr uint8_t kS3MOrderEnd = 255;     // the song goes back to order 0

// The finetune rates; entry 15 - finetune, with the finetune always 0, is the rate every
// sample's C2SPD is measured against: 8280.
extern const uint16_t kS3MFinetuneTable[16];

// One instrument as the mixer plays it.
struct SampleInfo {
  uint32_t dataOffset;       // in the file image
  uint32_t length;           // bytes; 0 for an instrument that is never played
  uint8_t defaultVolume;     // 0..64
  int8_t format;             // a mixer format (kMixerUnsigned8, kMixerSigned8, kMixerSigned16)
  uint16_t c2spd;            // the sample rate of C-4
  uint32_t rateFactor;       // (8280 x 4096 + C2SPD / 2) / C2SPD; 0 when nothing can play
  const uint8_t* data;       // first sample byte
  const uint8_t* loopStart;  // null when the instrument does not loop
  const uint8_t* end;        // just past the last byte played (the loop end when it loops)
};

struct S3MChannelSetting {
  uint8_t enabled;
  uint8_t pan;  // 0..15 as the file counts it: 0 is the left side
};

// The S3M file layout this module reads (little-endian; offsets from the start of the file):
//   0  song name (28)         32 order count        34 instrument count   36 pattern count
//  38  flags (bit 6: fast volume slides)            40 tracker version    42 sample format
//      (1 signed, 2 unsigned) 44 "SCRM"             48 global volume      49 initial speed
//  50  initial tempo          53 252 when a default-pan table follows
//  64  32 channel settings (0-7 left, 8-15 right, 16 and above off)
//  96  the order bytes, then instrument and pattern parapointers (16-bit, x 16 = offset),
//      then the default-pan table (bit 5 marks an entry valid, low 4 bits the pan).
// Instrument header at its parapointer: 0 type (1 sample), 13 data parapointer (high byte,
// 14 low word), 16 length, 20 loop begin, 24 loop end (32-bit each), 28 volume, 31 flags
// (bit 0 loop, bit 2 16-bit), 32 C2SPD. A pattern: its packed length (16-bit), then 64 rows
// of packed events, each row ending with a 0 byte.
class S3MModule : public Module {
 public:
  S3MModule();
  ~S3MModule() override;
  S3MModule(const S3MModule&) = delete;
  S3MModule& operator=(const S3MModule&) = delete;

  int32_t Load(std::u16string_view path) override;
  ModulePlayer* CreatePlayer() override;

  // Indexes a file image already in memory (the file reading of Load, for tools and tests).
  int32_t LoadImage(std::vector<uint8_t> image);

  bool IsLoaded() const { return loaded != 0; }
  // 1 + the highest enabled channel; 0 when none is (or nothing is loaded).
  int ChannelCount() const;
  // The instrument numbered number (1-based) when it can be played, else null.
  const SampleInfo* Instrument(int number) const;
  // The packed rows of pattern number, up to the end of the file image; empty for a pattern
  // that the file does not hold (it plays as 64 empty rows).
  std::span<const uint8_t> PatternData(int number) const;
  std::span<const uint8_t> Image() const { return {current_.image.get(), current_.size}; }

  uint16_t orderCount = 0;
  uint16_t instrumentCount = 0;
  uint16_t patternCount = 0;
  uint16_t trackerVersion = 0;
  uint16_t flags = 0;
  uint8_t globalVolume = 0;
  uint8_t initialSpeed = 0;
  uint8_t initialTempo = 0;
  uint8_t defaultPan = 0;
  const uint8_t* orders = nullptr;                          // orderCount bytes inside the file image
  std::array<const uint8_t*, kS3MPatternSlots> patterns{};  // packed rows; null: no data
  uint8_t fastVolumeSlides = 0;
  uint8_t loaded = 0;
  std::array<SampleInfo, kS3MInstrumentSlots> instruments{};
  std::array<S3MChannelSetting, kS3MChannels> channels{};

 private:
  // A file image and the sample data converted from it. Earlier images stay alive as long as
  // the module: a player may still hold pointers into them when a module is loaded again.
  struct Storage {
    std::unique_ptr<uint8_t[]> image;
    size_t size = 0;
    std::vector<std::vector<uint8_t>> converted;  // 16-bit samples turned into signed data
  };
  int32_t Adopt(std::unique_ptr<uint8_t[]> image, size_t size);

  Storage current_;
  std::vector<Storage> retired_;
};
