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
#include "framework/platform/utf.h"
#include "tools/kltool/command.h"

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
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool more = i + 1 < args.size();
    if (a == "--order" && more) order = std::strtol(args[++i].c_str(), nullptr, 10);
    else if (a == "--seconds" && more) seconds = std::strtod(args[++i].c_str(), nullptr);
    else if (a == "--stereo") stereo = true;
    else if (a == "--out" && more) out = args[++i];
    else if (!a.empty() && a[0] != '-' && in.empty()) in = a;
    else return Usage();
  }
  if (in.empty() || out.empty() || !(seconds > 0) || seconds > 3600 || order < 0 || order > 255) return Usage();
  S3MModule module;
  if (module.Load(plat::ToUtf16(in)) != 0) {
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
