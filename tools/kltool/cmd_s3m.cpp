// kltool s3m: plays a module through the engine's player and mixer, from an order position,
// and writes what it renders as a 16-bit WAV file at 22050 Hz, block by block as it renders (an
// hour of stereo is 300 MB: nothing but one block is held). A regular file is written beside
// its place and put there once whole, so a failed run leaves a file of that name as it was;
// what is not a regular file (/dev/null, a FIFO) is written in place.
#include <sys/stat.h>
#include <unistd.h>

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

constexpr int32_t kBlockFrames = 2000;  // what one render call makes, as the sound device asks

// The loudness figures of what was rendered, gathered block by block.
struct Levels {
  int peak = 0;
  size_t clipped = 0;
  double energy = 0;
  size_t samples = 0;
  void add(const int16_t* pcm, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const int s = pcm[i];
      peak = std::max(peak, std::abs(s));
      if (s >= 32767 || s <= -32767) ++clipped;
      energy += static_cast<double>(s) * s;
    }
    samples += n;
  }
};

// Renders `frames` frames into `file` (header first, its sizes known ahead); false when a write
// fails.
bool RenderInto(ModuleRenderer& renderer, int32_t frames, std::FILE* file, Levels* levels) {
  const int channels = renderer.Channels();
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels) * 2u;
  const auto header = KLWaveHeader({static_cast<uint16_t>(channels), kMixerDefaultRate, 16}, dataBytes);
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) return false;
  std::vector<int16_t> pcm(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(channels));
  std::vector<uint8_t> bytes(pcm.size() * 2);
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(frames - done, kBlockFrames);
    const size_t samples = static_cast<size_t>(n) * static_cast<size_t>(channels);
    renderer.Render(pcm.data(), n);
    levels->add(pcm.data(), samples);
    for (size_t i = 0; i < samples; ++i) KLWriteLE16(bytes.data() + 2 * i, static_cast<uint16_t>(pcm[i]));
    if (std::fwrite(bytes.data(), 1, samples * 2, file) != samples * 2) return false;
    done += n;
  }
  return true;  // 16-bit samples: the data chunk's size is even, no padding byte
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
  const int32_t frames = static_cast<int32_t>(seconds * kMixerDefaultRate);
  struct stat existing {};
  const bool inPlace = stat(out.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode);
  const std::string part = inPlace ? out : out + ".part-" + std::to_string(getpid());
  std::FILE* f = std::fopen(part.c_str(), "wb");
  Levels levels;
  bool written = f != nullptr && RenderInto(renderer, frames, f, &levels);
  if (f != nullptr) {
    written = std::fflush(f) == 0 && written;
    if (!inPlace) written = fsync(fileno(f)) == 0 && written;  // whole on disk before it takes the name
    written = std::fclose(f) == 0 && written;
  }
  if (!written || (!inPlace && std::rename(part.c_str(), out.c_str()) != 0)) {
    if (f != nullptr && !inPlace) std::remove(part.c_str());
    std::fprintf(stderr, "kltool s3m: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%.1f s from order %ld, %s: peak %d, rms %.0f, %zu samples at the limit\n", seconds, order,
              stereo ? "stereo" : "mono", levels.peak, std::sqrt(levels.energy / std::max<size_t>(1, levels.samples)),
              levels.clipped);
  return 0;
}

}  // namespace

KLTOOL_COMMAND("s3m", "s3m FILE [--order N] [--seconds S] [--stereo] --out FILE.wav   render a module", Run);
