// kltool s3m-info: what the engine reads from a module: the header, the order list, the
// channels and the instruments.
#include <cstdio>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/module.h"
#include "platform/path_bytes.h"
#include "platform/utf.h"
#include "tools/kltool/command.h"
#include "tools/kltool/module_files.h"

namespace {

// Text of a fixed-size field of the file, up to its first 0; unprintable bytes as '.'.
std::string Field(std::span<const uint8_t> image, size_t at, size_t size) {
  std::string text;
  // Stops at the field's end, the image's end or the first 0, whichever comes first, so an offset
  // past the image gives an empty string and not a bad read.
  for (size_t i = 0; i < size && at + i < image.size() && image[at + i] != 0; ++i) {
    const uint8_t c = image[at + i];
    text.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '.');
  }
  return text;
}

// A format outside the three known ones prints as "?", so an odd instrument still gets its line in
// the table.
const char* FormatName(int8_t format) {
  switch (format) {
    case kMixerUnsigned8: return "8-bit unsigned";
    case kMixerSigned8: return "8-bit signed";
    case kMixerSigned16: return "16-bit signed";
    default: return "?";
  }
}

int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("s3m-info", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: kltool s3m-info FILE\n");
    return 2;
  }
  S3MModule m;
  // Asked before loading, so that a file of another kind gets a different message from an S3M file
  // the player cannot load.
  if (!kltool::IsS3MFile(args[0])) {
    std::fprintf(stderr, "kltool s3m-info: %s is not an S3M module\n", args[0].c_str());
    return 1;
  }
  if (m.Load(plat::PathToUtf16(args[0])) != 0) {
    std::fprintf(stderr, "kltool s3m-info: %s is not a module this player can read\n", args[0].c_str());
    return 1;
  }
  const std::span<const uint8_t> image = m.Image();
  // An S3M file begins with its title, a field of 28 bytes.
  std::printf("title          \"%s\"\n", Field(image, 0, 28).c_str());
  std::printf("size           %zu bytes\n", image.size());
  std::printf("tracker        0x%04X  flags 0x%04X  fast volume slides %s\n", m.trackerVersion, m.flags,
              m.fastVolumeSlides ? "on" : "off");
  std::printf("global volume  %d  speed %d  tempo %d  default pans %s\n", m.globalVolume, m.initialSpeed,
              m.initialTempo, m.defaultPan ? "yes" : "no");
  std::printf("counts         %d orders, %d instruments, %d patterns, %d channels\n", m.orderCount, m.instrumentCount,
              m.patternCount, m.ChannelCount());

  std::printf("\norders\n");
  for (int i = 0; i < m.orderCount; ++i) {
    const uint8_t o = m.orders[i];
    // Every sixteenth entry starts a row with its position, which helps to find an order by
    // number.
    if (i % 16 == 0) std::printf("  %3d:", i);
    // The two special values are not pattern numbers, so they are shown as words, padded to the
    // same five columns as a number.
    if (o == kS3MOrderMarker)
      std::printf("  +++");
    else if (o == kS3MOrderEnd)
      std::printf("  end");
    else
      std::printf(" %4d", o);
    // Ends a full row or the last one, but not twice: 20 orders break after positions 15 and 19,
    // and 32 after 15 and 31.
    if (i % 16 == 15 || i + 1 == m.orderCount) std::printf("\n");
  }

  std::printf("\nchannels (pan 0 left … 15 right)\n");
  for (int c = 0; c < m.ChannelCount(); ++c)
    std::printf("  %2d  %-8s pan %2d\n", c, m.channels[c].enabled ? "on" : "off", m.channels[c].pan);

  std::printf("\ninstruments\n");
  std::printf("   #  name                          length   loop          vol  C2SPD  factor  format\n");
  // The S3M header is 96 bytes, followed by one byte per order and then the two-byte instrument
  // pointers. With 20 orders the pointers start at 116.
  const size_t pointers = 96u + m.orderCount;
  // Instruments count from 1, while their pointers count from 0, hence the i - 1 below. The limit
  // keeps to the slots the engine has, even if the file claims more.
  for (int i = 1; i <= std::min<int>(m.instrumentCount, kS3MInstrumentSlots); ++i) {
    const SampleInfo* info = m.Instrument(i);
    const size_t at = pointers + 2u * static_cast<size_t>(i - 1);
    // Pointers are little-endian and count units of 16 bytes: bytes 0x20 0x01 give 0x120, which is
    // offset 4608.
    const size_t header = at + 1 < image.size() ? static_cast<size_t>(image[at] | (image[at + 1] << 8)) * 16 : 0;
    // The name is 28 bytes at offset 48 of the instrument header, so the header must have 76 bytes
    // within the image for it to be read.
    const std::string name = header + 76 <= image.size() ? Field(image, header + 48, 28) : "";
    // An empty slot still shows its name, since S3M authors often use the instrument names for
    // messages.
    if (info == nullptr) {
      std::printf("  %2d  %-28s  (empty)\n", i, name.c_str());
      continue;
    }
    // Pointers into the sample are turned into offsets from its start: a loop from data + 1000 to
    // data + 5000 prints as "1000-5000". A null loopStart means no loop.
    const std::string loop =
        info->loopStart ? std::to_string(info->loopStart - info->data) + "-" + std::to_string(info->end - info->data)
                        : "-";
    std::printf("  %2d  %-28s  %6u   %-12s  %3d  %5u  %6u  %s\n", i, name.c_str(), info->length, loop.c_str(),
                info->defaultVolume, info->c2spd, info->rateFactor, FormatName(info->format));
  }
  return 0;
}

}  // namespace

KLTOOL_COMMAND("s3m-info", "s3m-info FILE                 the header, orders, channels and instruments of a module",
               Run);
