// kltool adpcm: decodes a raw 4-bit ADPCM stream as the engine does and writes it as an 8-bit
// unsigned mono WAV file at 8000 Hz.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sample.h"
#include "tools/kltool/command.h"

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& pcm) {
  std::vector<uint8_t> f = {'R', 'I', 'F', 'F'};
  Put32(f, static_cast<uint32_t>(36 + pcm.size() + pcm.size() % 2));
  f.insert(f.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(f, 16);
  f.insert(f.end(), {1, 0, 1, 0});
  Put32(f, kStreamSampleRate);
  Put32(f, kStreamSampleRate);
  f.insert(f.end(), {1, 0, 8, 0, 'd', 'a', 't', 'a'});
  Put32(f, static_cast<uint32_t>(pcm.size()));
  f.insert(f.end(), pcm.begin(), pcm.end());
  if (pcm.size() % 2) f.push_back(0);
  return f;
}

int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("adpcm", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kltool adpcm IN.raw OUT.wav\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kltool adpcm: cannot read %s\n", args[0].c_str());
    return 1;
  }
  const std::vector<uint8_t> codes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> pcm(2 * codes.size());
  DecodeAdpcm(codes, pcm.data());
  const std::vector<uint8_t> wav = WaveFile(pcm);
  std::ofstream out(args[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  if (!out) {
    std::fprintf(stderr, "kltool adpcm: cannot write %s\n", args[1].c_str());
    return 1;
  }
  std::printf("%zu bytes, %zu samples at %u Hz\n", codes.size(), pcm.size(), unsigned(kStreamSampleRate));
  return 0;
}

}  // namespace

KLTOOL_COMMAND("adpcm", "adpcm IN.raw OUT.wav          decode a raw 4-bit ADPCM stream as the engine does", Run);
