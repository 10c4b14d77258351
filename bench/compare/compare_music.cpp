// The music rows: the same span of the same S3M module rendered by our player and by libxmp's
// API (nearest interpolation, mono, 22050 Hz), after checking that both play the same rows,
// make a span of the same length within our tempo rule, and are not silent.
//
// The samples themselves are not identical, and are not compared: our tick lasts
// 22050 / ((tempo x 2) / 5) whole frames where libxmp's lasts 22050 x 2.5 / tempo, our notes
// are measured against a C-4 of 8280 Hz with integer periods (2.8 cents low), and the two
// players' gains, pans and volume ramps differ. What both hear alike is checked: the rows in
// order, the length of the span, and a loudness envelope that rises and falls together.
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "audio/module_render.h"
#include "bench/compare/compare_rows.h"
#include "bench/compare/compare_table.h"

namespace compare {
namespace {

constexpr int kRate = kMixerDefaultRate;
constexpr int kBlock = 2000;            // frames one render call makes, as the sound device asks
constexpr int kEnvelopeFrames = 22050;  // one loudness value a second

struct RowMark {
  int pattern;
  int row;
  int speed;
  int tempo;
  bool operator==(const RowMark& o) const { return pattern == o.pattern && row == o.row; }
};

// What one player made of a span: the rows it began, the frames of one pass through the song
// (0 when the span ended first), and the loudness of each second.
struct Rendition {
  std::vector<RowMark> rows;
  int64_t passFrames = 0;
  std::vector<double> envelope;
};

void AddToEnvelope(const int16_t* samples, int n, int64_t firstFrame, std::vector<double>* envelope) {
  for (int i = 0; i < n; ++i) {
    const size_t second = static_cast<size_t>((firstFrame + i) / kEnvelopeFrames);
    if (second >= envelope->size()) envelope->resize(second + 1, 0.0);
    (*envelope)[second] += static_cast<double>(samples[i]) * samples[i];
  }
}

struct OurTrace {
  S3MPlayer* player;
  Rendition* out;
  int64_t frames = 0;
  int lastOrder = -1;

  static int32_t OnTick(Mixer* /*mixer*/, void* context, int32_t elapsed) {
    OurTrace& t = *static_cast<OurTrace*>(context);
    t.frames += elapsed;
    S3MPlayer& p = *t.player;
    const int32_t next = p.Tick(elapsed);
    if (p.tick == 0 && !p.needsNewOrder) {
      // The song went back to an earlier order: one pass is over.
      if (t.out->passFrames == 0 && p.orderIndex < t.lastOrder) t.out->passFrames = t.frames;
      t.lastOrder = p.orderIndex;
      t.out->rows.push_back({p.pattern, p.row, p.speed, p.tempo});
    }
    return next;
  }
};

Rendition RenderOurs(S3MModule& module, int order, int64_t frames) {
  Rendition r;
  ModuleRenderer renderer(module, order, false);
  OurTrace trace{&renderer.player(), &r};
  renderer.mixer().SetTickCallback(&OurTrace::OnTick, &trace);
  std::vector<int16_t> buffer(kBlock);
  for (int64_t done = 0; done < frames; done += kBlock) {
    const int n = static_cast<int>(std::min<int64_t>(kBlock, frames - done));
    renderer.Render(buffer.data(), n);
    AddToEnvelope(buffer.data(), n, done, &r.envelope);
  }
  // A row begun on the span's last frame is not heard.
  if (!r.rows.empty() && trace.frames >= frames) r.rows.pop_back();
  return r;
}

// libxmp frame by frame, so its rows can be read; a pass ends where it counts its first loop.
Rendition RenderTheirs(xmp_context xmp, int order, int64_t frames) {
  Rendition r;
  xmp_start_player(xmp, kRate, XMP_FORMAT_MONO);
  xmp_set_player(xmp, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
  xmp_set_position(xmp, order);
  xmp_frame_info info{};
  int64_t done = 0;
  while (done < frames && xmp_play_frame(xmp) == 0) {
    xmp_get_frame_info(xmp, &info);
    if (info.loop_count > 0 && r.passFrames == 0) r.passFrames = done;
    if (info.frame == 0) r.rows.push_back({info.pattern, info.row, info.speed, info.bpm});
    const int n = static_cast<int>(std::min<int64_t>(info.buffer_size / 2, frames - done));
    AddToEnvelope(static_cast<const int16_t*>(info.buffer), n, done, &r.envelope);
    done += n;
  }
  xmp_end_player(xmp);
  return r;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  double ma = 0, mb = 0;
  for (size_t i = 0; i < n; ++i) ma += std::sqrt(a[i]), mb += std::sqrt(b[i]);
  ma /= static_cast<double>(n);
  mb /= static_cast<double>(n);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = std::sqrt(a[i]) - ma, y = std::sqrt(b[i]) - mb;
    ab += x * y, aa += x * x, bb += y * y;
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// The frames a pass of rows may differ by under the tempo rule: a tick of ours is the integer
// tick, theirs the exact one (and libxmp rounds each tick to whole frames).
double TempoAllowance(const std::vector<RowMark>& rows) {
  double allowed = 0;
  for (const RowMark& m : rows) {
    const int tick = kRate / ((m.tempo * 2) / 5);
    allowed += m.speed * (std::abs(tick - kRate * 2.5 / m.tempo) + 1.0);
  }
  return allowed;
}

struct Piece {
  std::string path;
  std::string name;
  std::vector<uint8_t> image;
  int order;
  double seconds;  // 0: one pass through the song, as libxmp counts it
};

bool ComparePiece(const Piece& piece) {
  S3MModule module;
  xmp_context xmp = xmp_create_context();
  if (module.LoadImage(piece.image) != 0 ||
      xmp_load_module_from_memory(xmp, piece.image.data(), static_cast<long>(piece.image.size())) != 0) {
    std::fprintf(stderr, "compare: a player refused %s\n", piece.path.c_str());
    xmp_free_context(xmp);
    return false;
  }
  // The span: a fixed length, or libxmp's first pass (a long render ends where it counts a loop).
  int64_t frames = static_cast<int64_t>(piece.seconds * kRate);
  Rendition theirs = RenderTheirs(xmp, piece.order, frames > 0 ? frames : int64_t{kRate} * 3600);
  if (frames == 0) {
    frames = theirs.passFrames;
    theirs = RenderTheirs(xmp, piece.order, frames);
  }
  const Rendition ours = RenderOurs(module, piece.order, frames > 0 ? frames : 1);
  // Checked before any timing: the same rows in the same order, a pass of the same length
  // within the tempo rule, sound in both, and loudness that moves together.
  std::string wrong;
  const size_t common = std::min(ours.rows.size(), theirs.rows.size());
  const bool sameRows =
      frames > 0 && common > 0 &&
      std::equal(ours.rows.begin(), ours.rows.begin() + static_cast<ptrdiff_t>(common), theirs.rows.begin()) &&
      std::max(ours.rows.size(), theirs.rows.size()) - common <= 1;
  if (!sameRows) wrong = "rows differ";
  if (piece.seconds == 0 && wrong.empty()) {
    // Our pass may end just past the span when our ticks are the longer ones.
    const Rendition longer = RenderOurs(module, piece.order, frames + frames / 10);
    if (longer.passFrames == 0 || std::abs(static_cast<double>(longer.passFrames - frames)) > TempoAllowance(ours.rows))
      wrong = "pass length differs";
  }
  const double correlation = Correlation(ours.envelope, theirs.envelope);
  if (wrong.empty() && correlation < 0.9) wrong = "loudness differs";
  const auto loudest = [](const Rendition& r) { return *std::max_element(r.envelope.begin(), r.envelope.end()); };
  if (wrong.empty() && (loudest(ours) == 0 || loudest(theirs) == 0)) wrong = "silent";
  const std::string what =
      "music " + piece.name + " (" + std::to_string(frames / kRate) + " s, " + std::to_string(common) + " rows)";
  if (!wrong.empty()) {
    FailedRow(what, "WRONG", wrong, "same rows");
    xmp_release_module(xmp);
    xmp_free_context(xmp);
    return false;
  }

  std::vector<int16_t> a(kBlock), b(kBlock);
  auto oursOnce = [&] {
    ModuleRenderer renderer(module, piece.order, false);
    for (int64_t done = 0; done < frames; done += kBlock)
      renderer.Render(a.data(), static_cast<int>(std::min<int64_t>(kBlock, frames - done)));
  };
  auto theirsOnce = [&] {
    xmp_start_player(xmp, kRate, XMP_FORMAT_MONO);
    xmp_set_player(xmp, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
    xmp_set_position(xmp, piece.order);
    for (int64_t done = 0; done < frames; done += kBlock)
      xmp_play_buffer(xmp, b.data(), static_cast<int>(std::min<int64_t>(kBlock, frames - done)) * 2, 0);
    xmp_end_player(xmp);
  };
  // Rounds of at least 20 ms each, so that a moment's load on a shared machine falls on few.
  const int reps = RepetitionsFor(oursOnce, 0.02);
  const std::vector<double> t = InterleavedMedians({[&] {
                                                      for (int i = 0; i < reps; ++i) oursOnce();
                                                    },
                                                    [&] {
                                                      for (int i = 0; i < reps; ++i) theirsOnce();
                                                    }},
                                                   9);
  // The time each took for the span.
  char s[2][32];
  for (int i = 0; i < 2; ++i) std::snprintf(s[i], sizeof s[i], "%.2f ms", 1000 * t[static_cast<size_t>(i)] / reps);
  Row(what, s[0], s[1], t[1] / t[0], Goal::AtLeast(5));
  xmp_release_module(xmp);
  xmp_free_context(xmp);
  return true;
}

}  // namespace

bool CompareMusic(const std::string& realModule, const std::string& gameModule) {
  bool ok = true;
  const auto name = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
  const std::vector<Piece> pieces = {
      {realModule, name(realModule), ReadFile(realModule), 0, 0},
      {gameModule, "velbrin-music @12", ReadFile(gameModule), 12, 120},
  };
  for (const Piece& piece : pieces) {
    if (piece.image.empty()) {
      std::fprintf(stderr, "compare: cannot read the module %s\n", piece.path.c_str());
      ok = false;
      continue;
    }
    ok = ComparePiece(piece) && ok;
  }
  return ok;
}

}  // namespace compare
