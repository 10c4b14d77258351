// kltool adpcm: decodes a raw 4-bit ADPCM stream as the engine does and writes it as an 8-bit
// unsigned mono WAV file at 8000 Hz.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sample.h"
#include "core/wave_file.h"
#include "platform/plat_read.h"
#include "tools/kltool/command.h"

namespace {

// Decodes a whole ADPCM file in memory and writes the samples out as a WAV file. Run returns 2 for
// a wrong number of arguments, 1 when reading or writing fails and 0 when done; a status already
// set by the argument parser is passed on unchanged.
int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("adpcm", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kltool adpcm IN.raw OUT.wav\n");
    return 2;
  }
  std::vector<uint8_t> codes;
  std::string why;
  if (!plat::ReadRegularFile(args[0], plat::kSoundCeiling, &codes, &why)) {
    std::fprintf(stderr, "kltool adpcm: cannot read %s: %s\n", args[0].c_str(), why.c_str());
    return 1;
  }
  // Each byte holds two 4-bit codes, and each code becomes one 8-bit sample, so 100 bytes need
  // 200. The decoder gets only a bare pointer, so the buffer must have its full size beforehand.
  std::vector<uint8_t> pcm(2 * codes.size());
  DecodeAdpcm(codes, pcm.data());
  const std::vector<uint8_t> wav = KLWaveFile({1, kStreamSampleRate, 8}, pcm);
  std::ofstream out(args[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  // A failed open leaves the stream in a failed state, so this one test catches that too.
  if (!out) {
    std::fprintf(stderr, "kltool adpcm: cannot write %s\n", args[1].c_str());
    return 1;
  }
  std::printf("%zu bytes, %zu samples at %u Hz\n", codes.size(), pcm.size(), unsigned(kStreamSampleRate));
  return 0;
}

}  // namespace

KLTOOL_COMMAND("adpcm", "adpcm IN.raw OUT.wav          decode a raw 4-bit ADPCM stream as the engine does", Run);
