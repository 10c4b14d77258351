// Drawing the board's atoms: 72 blobs out of 48 masked 16 x 16 frames, queued and drawn unclipped.
#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/blobs.h"
#include "gfx/planes.h"

namespace {

// Times drawing the same 72 atoms three ways: as one queued list, and as one call per blob with a
// last argument of 256 or 128. The benchmarks share SetUpBoard, which rebuilds the graphics state
// from a reset before the timed loop. They reset it again afterwards, so nothing carries over.
// Frames and positions match in all three, so their items per second compare directly.
constexpr int kFrames = 48;
constexpr int kAtom = 16;

// 48 round atom frames in one masked plane, cut into blobs 0 to 47, and a back buffer.
void SetUpBoard() {
  KLResetGraphics();
  KLStartGraphics();
  KLCreateBackBuffer(240, 268);
  KLCreatePlane(2002, kAtom * 16, kAtom * 3, true);
  KLPlane* sheet = KLGetPlane(2002);
  for (int y = 0; y < sheet->height; ++y) {
    for (int x = 0; x < sheet->width; ++x) {
      // Distances from the centre are doubled to stay whole: it lies between pixels 7 and 8, so cx
      // and cy run over the odd numbers -15 to 15.
      const int cx = x % kAtom * 2 - (kAtom - 1), cy = y % kAtom * 2 - (kAtom - 1);
      sheet->image->row(y)[x] = static_cast<uint16_t>(0x8410 + x * 37 + y * 11);
      // A corner gives 225 + 225 = 450 > 256, so it gets 0xFFFF; the disc gets 0.
      sheet->mask->row(y)[x] = cx * cx + cy * cy <= kAtom * kAtom ? 0 : 0xFFFF;
    }
  }
  for (int i = 0; i < kFrames; ++i)
    KLCreateBlobFromPlane(2002, static_cast<int16_t>(i % 16 * kAtom), static_cast<int16_t>(i / 16 * kAtom), kAtom,
                          kAtom);
  KLDeletePlane(2002);
}

void BM_BoardOfAtoms(benchmark::State& state) {
  SetUpBoard();
  // 9 columns x 8 rows of 19-pixel cells.
  std::vector<int16_t> list;
  // Three values per blob: frame with flag, x, y. The last, i = 71, is frame 23 at (154, 155) and
  // ends before (170, 171), inside the 240 x 268 buffer as unclipped drawing needs.
  for (int i = 0; i < 72; ++i) {
    list.push_back(static_cast<int16_t>((i % kFrames) | kKLBlobNoClip));
    list.push_back(static_cast<int16_t>(2 + i % 9 * 19));
    list.push_back(static_cast<int16_t>(22 + i / 9 * 19));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(KLDrawBlobs(72, list.data()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 72);
  KLResetGraphics();
}
BENCHMARK(BM_BoardOfAtoms);

void BM_BoardOfAtomsClipped(benchmark::State& state) {
  SetUpBoard();
  for (auto _ : state) {
    for (int i = 0; i < 72; ++i)
      benchmark::DoNotOptimize(KLDrawBlob(static_cast<uint16_t>(i % kFrames), static_cast<int16_t>(2 + i % 9 * 19),
                                          static_cast<int16_t>(22 + i / 9 * 19), 0, 256));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 72);
  KLResetGraphics();
}
BENCHMARK(BM_BoardOfAtomsClipped);

void BM_BoardOfAtomsHalfAlpha(benchmark::State& state) {
  SetUpBoard();
  for (auto _ : state) {
    for (int i = 0; i < 72; ++i)
      benchmark::DoNotOptimize(KLDrawBlob(static_cast<uint16_t>(i % kFrames), static_cast<int16_t>(2 + i % 9 * 19),
                                          static_cast<int16_t>(22 + i / 9 * 19), 0, 128));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 72);
  KLResetGraphics();
}
BENCHMARK(BM_BoardOfAtomsHalfAlpha);

}  // namespace
