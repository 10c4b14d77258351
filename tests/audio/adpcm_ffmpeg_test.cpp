// The ADPCM decoder against ffmpeg's Yamaha ADPCM decoder on the same codes. Skipped when
// ffmpeg is not installed.
//
// ffmpeg decodes to 16-bit; its 8-bit output is (sample >> 8) + 128, which is what the engine
// writes too, since holding the predictor to -32767 before the shift changes nothing there
// (-32768 >> 8 and -32767 >> 8 are both -128). The step's two truncating divisions give the
// same d as one division of (2c + 1) x step by 8 (step / 2 drops only a half, which the odd
// product can never turn into a whole eighth). So the two must agree on every sample.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sample.h"
#include "tests/support/headless.h"

namespace {

bool HaveFfmpeg() { return std::system("command -v ffmpeg > /dev/null 2>&1") == 0; }

std::vector<uint8_t> Codes() {
  // Runs of rising, falling and mixed codes, so that the step sweeps its whole range and the
  // predictor meets both of its limits, then pseudo-random codes.
  std::vector<uint8_t> codes;
  for (int i = 0; i < 300; ++i) codes.push_back(0x77);
  for (int i = 0; i < 300; ++i) codes.push_back(0xFF);
  for (int i = 0; i < 500; ++i) codes.push_back(static_cast<uint8_t>(i % 3 ? 0x19 : 0x82));
  uint32_t x = 2463534242u;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    codes.push_back(static_cast<uint8_t>(x >> 24));
  }
  return codes;
}

TEST(AdpcmAgainstFfmpeg, EverySampleMatchesTheYamahaDecoder) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; the comparison with its adpcm_yamaha decoder is skipped";
  velbrin::test::TempDir dir;
  const std::vector<uint8_t> codes = Codes();
  const std::string in = dir.File("codes.raw");
  const std::string out = dir.File("decoded.u8");
  {
    std::ofstream file(in, std::ios::binary);
    file.write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
  }
  // The raw demuxer only frames the bytes; the decoder is forced to adpcm_yamaha.
  const std::string command = "ffmpeg -hide_banner -loglevel error -y -f s8 -ar 8000 -ac 1 -c:a adpcm_yamaha -i '" +
                              in + "' -f u8 -c:a pcm_u8 '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string theirs = velbrin::test::ReadWholeFile(out);
  ASSERT_EQ(theirs.size(), 2 * codes.size());

  std::vector<uint8_t> ours(2 * codes.size());
  DecodeAdpcm(codes, ours.data());
  size_t differing = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    if (ours[i] != static_cast<uint8_t>(theirs[i])) {
      if (differing++ < 10)
        ADD_FAILURE() << "sample " << i << ": ours " << int(ours[i]) << ", ffmpeg " << int(uint8_t(theirs[i]));
    }
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace
