// Fuzz target: a music file of any bytes loaded by the S3M module loader as the game loads its
// music (from a file), then played by the S3M player through a mixer for a few seconds in
// stereo and one more in mono.
#include <fstream>
#include <string>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "fuzz/support/fuzz_platform.h"
#include "platform/utf.h"

namespace {

constexpr int kSecondsPlayed = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  const std::string path = std::string(velbrin::fuzz::ScratchDirectory()) + "fuzz.s3m";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  S3MModule module;
  if (module.Load(plat::ToUtf16(path)) != 0) return 0;
  Mixer mixer;
  mixer.SetRate(kMixerDefaultRate);
  mixer.InitChannels(kMixerChannelCount);
  mixer.stereo = 1;
  S3MPlayer player;
  player.SetFirstMusicChannel(4);
  player.AttachMixer(&mixer);
  player.SetModule(&module);
  player.StartAtOrder(0);
  static int16_t output[2 * 2048];
  for (int64_t left = int64_t{kSecondsPlayed} * kMixerDefaultRate; left > 0; left -= 2048) {
    mixer.Render(output, 2048);
  }
  // The mono routine's loops too, from wherever the voices have got to.
  mixer.stereo = 0;
  for (int64_t left = kMixerDefaultRate; left > 0; left -= 2048) mixer.Render(output, 2048);
  player.SetModule(nullptr);
  return 0;
}
