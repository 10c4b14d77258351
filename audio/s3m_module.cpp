// The S3M module: reads a module file whole and indexes its header, channels, orders,
// instruments and patterns, checking every count, pointer and length against the file.
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "core/byte_order.h"
#include "platform/plat_files.h"
#include "platform/plat_read.h"

namespace {

// Turns the image of an S3M file into the tables a player reads while it plays. Load reads a file
// and LoadImage copies a byte vector; both pass a buffer to Adopt, which parses it and returns 0
// or -1. Orders, patterns and sample data are reached by pointers into that buffer, save unsigned
// 16-bit samples, which get a converted copy. The buffer must therefore outlive whatever plays
// from it. ChannelCount, Instrument and PatternData give empty answers until a load has succeeded.
constexpr size_t kHeaderSize = 96;            // header and channel settings; the orders follow
constexpr size_t kInstrumentHeaderRead = 36;  // the instrument header bytes used
constexpr uint8_t kDefaultPanPresent = 252;
constexpr uint8_t kPanValid = 0x20;
constexpr uint16_t kFastSlideTracker = 0x1300;
constexpr uint16_t kFastSlideFlag = 64;
constexpr uint16_t kSignedSamples = 1;  // the header's sample format word

}  // namespace

S3MModule::S3MModule() = default;
S3MModule::~S3MModule() = default;

// The caller owns the player; null when there is no memory for it.
ModulePlayer* S3MModule::CreatePlayer() { return new (std::nothrow) S3MPlayer(); }

int32_t S3MModule::Load(std::u16string_view path) {
  // Only a regular file, and no larger than a module can sensibly be.
  std::vector<uint8_t> bytes;
  std::string why;
  if (!plat::ReadRegularFile(plat::HostPath(path), plat::kSoundCeiling, &bytes, &why)) return -1;
  return LoadImage(std::move(bytes));
}

int32_t S3MModule::LoadImage(std::vector<uint8_t> bytes) {
  std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[bytes.empty() ? 1 : bytes.size()]);
  if (!image) return -1;
  std::copy(bytes.begin(), bytes.end(), image.get());
  return Adopt(std::move(image), bytes.size());
}

// One past the highest enabled channel, so disabled channels below it are counted too: with only 0
// and 5 enabled the answer is 6.
int S3MModule::ChannelCount() const {
  if (!loaded) return 0;
  for (int c = kS3MChannels - 1; c >= 0; --c) {
    if (channels[static_cast<size_t>(c)].enabled) return c + 1;
  }
  return 0;
}

// Numbers start at 1, as in the pattern data. An instrument that Adopt left without samples has
// length 0 and gives null, just like a number out of range.
const SampleInfo* S3MModule::Instrument(int number) const {
  if (!loaded || number < 1 || number > std::min<int>(instrumentCount, kS3MInstrumentSlots)) return nullptr;
  const SampleInfo& info = instruments[static_cast<size_t>(number - 1)];
  return info.length > 0 ? &info : nullptr;
}

// The span runs to the end of the image, not of the pattern; the reader finds the row ends itself
// and uses the span's end only as its limit.
std::span<const uint8_t> S3MModule::PatternData(int number) const {
  if (!loaded || number < 0 || number >= std::min<int>(patternCount, kS3MPatternSlots)) return {};
  const uint8_t* start = patterns[static_cast<size_t>(number)];
  if (start == nullptr) return {};
  const uint8_t* imageEnd = current_.image.get() + current_.size;
  return {start, static_cast<size_t>(imageEnd - start)};
}

// The hard limits refuse the file: a header, order list or pointer table that does not fit.
// Past them nothing refuses; an instrument or pattern that does not fit is left empty, and a
// sample cut short by the end of the file plays what there is.
int32_t S3MModule::Adopt(std::unique_ptr<uint8_t[]> image, size_t size) {
  const uint8_t* f = image.get();
  if (size < kHeaderSize) return -1;
  const uint16_t orderCountIn = KLReadLE16(f + 32);
  const uint16_t instrumentCountIn = KLReadLE16(f + 34);
  const uint16_t patternCountIn = KLReadLE16(f + 36);
  // The three tables follow each other, with two bytes per pointer: 10 orders, 4 instruments and 3
  // patterns put them at 106, 114 and 120. Checking that the last one ends inside the file thus
  // covers every table read below.
  const size_t instrumentPointers = kHeaderSize + orderCountIn;
  const size_t patternPointers = instrumentPointers + 2u * instrumentCountIn;
  const size_t panTable = patternPointers + 2u * patternCountIn;
  if (orderCountIn == 0 || panTable > size) return -1;

  // No member has changed up to here, so a refused file leaves the module loaded before it intact.
  // Moving the image does not move its bytes, and f stays valid.
  Storage storage;
  storage.image = std::move(image);
  storage.size = size;

  orderCount = orderCountIn;
  instrumentCount = instrumentCountIn;
  patternCount = patternCountIn;
  flags = KLReadLE16(f + 38);
  trackerVersion = KLReadLE16(f + 40);
  const uint16_t sampleFormat = KLReadLE16(f + 42);
  globalVolume = f[48];
  initialSpeed = f[49];
  initialTempo = f[50];
  defaultPan = f[53] == kDefaultPanPresent ? 1 : 0;
  fastVolumeSlides = (trackerVersion == kFastSlideTracker || (flags & kFastSlideFlag) != 0) ? 1 : 0;

  channels.fill(S3MChannelSetting{});
  for (int c = 0; c < kS3MChannels; ++c) {
    const uint8_t setting = f[64 + c];
    S3MChannelSetting& channel = channels[static_cast<size_t>(c)];
    // Settings 0 to 7 sit left at pan 0 and 8 to 15 right at pan 15; from 16 on the channel is
    // disabled and keeps its initial pan.
    channel.enabled = setting < 16 ? 1 : 0;
    if (setting < 8)
      channel.pan = 0;
    else if (setting < 16)
      channel.pan = 15;
  }
  orders = f + kHeaderSize;

  instruments.fill(SampleInfo{});
  const int usedInstruments = std::min<int>(instrumentCount, kS3MInstrumentSlots);
  for (int i = 0; i < usedInstruments; ++i) {
    // Pointers count units of 16 bytes, so 0x0012 means offset 288; 0 means no instrument.
    const size_t header = static_cast<size_t>(KLReadLE16(f + instrumentPointers + 2 * i)) * 16;
    if (header == 0 || header + kInstrumentHeaderRead > size) continue;
    const uint8_t* h = f + header;
    if (h[0] > 1) continue;  // an AdLib instrument holds synthesiser settings, not samples
    SampleInfo& info = instruments[static_cast<size_t>(i)];
    const uint8_t sampleFlags = h[31];
    const bool wide = (sampleFlags & 4) != 0;
    const uint32_t bytesPerSample = wide ? 2 : 1;
    // A 24-bit count of 16-byte units with its high byte stored first: 1 and 0x0002 give 0x10002 *
    // 16 = 0x100020. The largest value still fits 32 bits.
    info.dataOffset = ((static_cast<uint32_t>(h[13]) << 16) | KLReadLE16(h + 14)) * 16u;
    info.defaultVolume = std::min<uint8_t>(h[28], 64);
    info.c2spd = KLReadLE16(h + 32);
    if (info.dataOffset >= size) continue;
    // Lengths and loop points count samples; a sample cut short by the file plays what is there.
    const uint64_t available = (size - info.dataOffset) / bytesPerSample;
    // With 100 bytes left in the file, a 16-bit sample said to hold 80 samples is cut to 50, and
    // its length becomes 100 bytes.
    const uint32_t samples = static_cast<uint32_t>(std::min<uint64_t>(KLReadLE32(h + 16), available));
    if (samples == 0) continue;
    info.length = samples * bytesPerSample;
    info.data = f + info.dataOffset;
    if (wide) {
      info.format = kMixerSigned16;
      if (sampleFormat != kSignedSamples) {
        // Unsigned 16-bit data: the mixer plays signed samples, so keep a signed copy.
        std::vector<uint8_t> copy(info.data, info.data + info.length);
        // Flips the top bit of each little-endian high byte, which subtracts 0x8000: 0x9000
        // becomes 0x1000.
        for (size_t b = 1; b < copy.size(); b += 2) copy[b] ^= 0x80;
        storage.converted.push_back(std::move(copy));
        // Moving a vector keeps its buffer, so this pointer survives later additions to converted
        // and the move into current_.
        info.data = storage.converted.back().data();
      }
    } else {
      info.format = sampleFormat == kSignedSamples ? kMixerSigned8 : kMixerUnsigned8;
    }
    info.end = info.data + info.length;
    // Loop pointers build on info.data, so they must come after any conversion. For 1000 wide
    // samples looping from 200 to 800, loopStart is data + 400 and end is data + 1600. A bad loop
    // end leaves end at the sample's end.
    if ((sampleFlags & 1) != 0) {
      const uint32_t loopBegin = KLReadLE32(h + 20);
      const uint32_t loopEnd = KLReadLE32(h + 24);
      if (loopBegin < samples) {
        info.loopStart = info.data + static_cast<size_t>(loopBegin) * bytesPerSample;
        if (loopEnd > loopBegin && loopEnd <= samples)
          info.end = info.data + static_cast<size_t>(loopEnd) * bytesPerSample;
      }
    }
    // Rounded 4096ths of 8280 over c2spd: 8280 gives 4096 and 16560 gives 2048. The test keeps a
    // zero c2spd from dividing.
    if (info.c2spd != 0) info.rateFactor = (uint32_t{kS3MFinetuneTable[15]} * 4096u + info.c2spd / 2u) / info.c2spd;
  }

  patterns.fill(nullptr);
  const int usedPatterns = std::min<int>(patternCount, kS3MPatternSlots);
  for (int p = 0; p < usedPatterns; ++p) {
    const size_t offset = static_cast<size_t>(KLReadLE16(f + patternPointers + 2 * p)) * 16;
    // The pattern's first two bytes are skipped, and at least one byte must follow them.
    if (offset == 0 || offset + 2 >= size) continue;
    patterns[static_cast<size_t>(p)] = f + offset + 2;
  }

  // Runs after the channel settings because it overrides their pans, but only for entries with the
  // valid bit: 0x23 sets pan 3.
  if (defaultPan && panTable + kS3MChannels <= size) {
    for (int c = 0; c < kS3MChannels; ++c) {
      const uint8_t pan = f[panTable + c];
      if (pan & kPanValid) channels[static_cast<size_t>(c)].pan = pan & 15;
    }
  }

  // The earlier image is kept, since mixer channels or a player may still hold pointers into it.
  if (current_.image) retired_.push_back(std::move(current_));
  current_ = std::move(storage);
  loaded = 1;
  return 0;
}
