// kltool s3m: plays a module through the engine's player and mixer, from an order position,
// and writes what it rendered as a 16-bit WAV file at 22050 Hz.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/module.h"
#include "audio/module_render.h"
#include "core/wave_file.h"
#include "platform/path_bytes.h"
#include "platform/utf.h"
#include "tools/kltool/command.h"
#include "tools/kltool/module_files.h"

namespace {

std::vector<uint8_t> WaveFile(const std::vector<int16_t>& pcm, int channels) {
  std::vector<uint8_t> data;
  data.reserve(pcm.size() * 2);
  for (int16_t s : pcm) KLAppendLE16(data, static_cast<uint16_t>(s));
  return KLWaveFile({static_cast<uint16_t>(channels), kMixerDefaultRate, 16}, data);
}

int Usage() {
  std::fprintf(stderr, "usage: kltool s3m FILE [--order N] [--seconds S] [--stereo] --out FILE.wav\n");
  return 2;
}

int Run(const std::vector<std::string>& args) {
  std::string in;
  std::string out;
  long order = 0;
  double seconds = 30;
  bool stereo = false;
  const kltool::Arguments parsed = kltool::ParseArguments(
      "s3m", args,
      {{"order", true,
        [&](const std::string& v) -> std::string {
          return kltool::ParseWhole(v, 0, 255, &order) ? "" : "takes an order position from 0 to 255, not '" + v + "'";
        }},
       {"seconds", true,
        [&](const std::string& v) -> std::string {
          char* end = nullptr;
          seconds = std::strtod(v.c_str(), &end);
          const bool good = !v.empty() && *end == '\0' && seconds > 0 && seconds <= 3600;
          return good ? "" : "takes seconds, more than 0 and at most 3600, not '" + v + "'";
        }},
       {"stereo", false,
        [&](const std::string&) -> std::string {
          stereo = true;
          return "";
        }},
       {"out", true, [&](const std::string& v) -> std::string {
          out = v;
          return v.empty() ? "needs a file" : "";
        }}});
  if (parsed.status) return *parsed.status;
  if (parsed.positional.size() != 1 || out.empty()) return Usage();
  in = parsed.positional[0];
  if (!kltool::IsS3MFile(in)) {
    std::fprintf(stderr, "kltool s3m: %s is not an S3M module\n", in.c_str());
    return 1;
  }
  S3MModule module;
  if (module.Load(plat::PathToUtf16(in)) != 0) {
    std::fprintf(stderr, "kltool s3m: %s is not a module this player can read\n", in.c_str());
    return 1;
  }
  ModuleRenderer renderer(module, static_cast<int32_t>(order), stereo);
  const int channels = renderer.Channels();
  const int32_t frames = static_cast<int32_t>(seconds * kMixerDefaultRate);
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min<int32_t>(frames - done, 2000);  // the device's buffer size
    renderer.Render(pcm.data() + static_cast<size_t>(done) * static_cast<size_t>(channels), n);
    done += n;
  }
  const std::vector<uint8_t> wav = WaveFile(pcm, channels);
  std::FILE* f = std::fopen(out.c_str(), "wb");
  if (f == nullptr || std::fwrite(wav.data(), 1, wav.size(), f) != wav.size()) {
    if (f != nullptr) std::fclose(f);
    std::fprintf(stderr, "kltool s3m: cannot write %s\n", out.c_str());
    return 1;
  }
  std::fclose(f);
  int peak = 0;
  size_t clipped = 0;
  double energy = 0;
  for (int16_t s : pcm) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (s >= 32767 || s <= -32767) ++clipped;
    energy += static_cast<double>(s) * s;
  }
  std::printf("%.1f s from order %ld, %s: peak %d, rms %.0f, %zu samples at the limit\n", seconds, order,
              stereo ? "stereo" : "mono", peak, std::sqrt(energy / std::max<size_t>(1, pcm.size())), clipped);
  return 0;
}

}  // namespace

KLTOOL_COMMAND("s3m", "s3m FILE [--order N] [--seconds S] [--stereo] --out FILE.wav   render a module", Run);
