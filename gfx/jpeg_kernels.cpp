// The choice of the JPEG decoder's kernels: x86-64 processors are asked once which vector
// instructions they run; other machines have the portable kernels alone.
#include "gfx/jpeg_kernels.h"

#include <atomic>
#include <cstring>

#include "gfx/jpeg_colour.h"
#include "gfx/jpeg_idct.h"

namespace {

// These tables have static storage, so the plain pointers kept in gCurrent and handed to callers
// stay valid for the life of the program.
constexpr KLJpegKernels kPortable = {KLJpegPath::kPortable, KLJpegIdctUnitPortable, KLJpegColourUnitPortable};
#if defined(__x86_64__)
constexpr KLJpegKernels kSse2 = {KLJpegPath::kSse2, KLJpegIdctUnitSse2, KLJpegColourUnitSse2};
constexpr KLJpegKernels kAvx2 = {KLJpegPath::kAvx2, KLJpegIdctUnitAvx2, KLJpegColourUnitAvx2};

bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#endif

const KLJpegKernels& Best() {
#if defined(__x86_64__)
  // The static local runs the processor query once, even when several threads arrive together.
  // SSE2 needs no query because it is part of x86-64.
  static const bool avx2 = HasAvx2();
  return avx2 ? kAvx2 : kSse2;
#else
  return kPortable;
#endif
}

// Null until the first decode or a forced path.
std::atomic<const KLJpegKernels*> gCurrent{nullptr};

}  // namespace

const KLJpegKernels* KLJpegKernelsFor(KLJpegPath path) {
  switch (path) {
    case KLJpegPath::kPortable: return &kPortable;
#if defined(__x86_64__)
    case KLJpegPath::kSse2: return &kSse2;
    // Asking Best() reuses its stored answer; running the AVX2 kernels on a processor without them
    // would stop on an illegal instruction.
    case KLJpegPath::kAvx2: return Best().path == KLJpegPath::kAvx2 ? &kAvx2 : nullptr;
#endif
    // On builds for other machines kSse2 and kAvx2 end here too.
    default: return nullptr;
  }
}

const KLJpegKernels& KLJpegCurrentKernels() {
  const KLJpegKernels* current = gCurrent.load(std::memory_order_acquire);
  // Threads that see null together all store the same address, since Best() does not change its
  // answer within a process.
  if (current == nullptr) {
    current = &Best();
    gCurrent.store(current, std::memory_order_release);
  }
  return *current;
}

bool KLJpegForcePath(KLJpegPath path) {
  const KLJpegKernels* kernels = KLJpegKernelsFor(path);
  if (kernels == nullptr) return false;
  gCurrent.store(kernels, std::memory_order_release);
  return true;
}

void KLJpegUseBestPath() { gCurrent.store(&Best(), std::memory_order_release); }

const char* KLJpegPathName(KLJpegPath path) {
  switch (path) {
    case KLJpegPath::kPortable: return "portable";
    case KLJpegPath::kSse2: return "sse2";
    case KLJpegPath::kAvx2: return "avx2";
  }
  return "?";
}

bool KLJpegPathFromName(const char* name, KLJpegPath* path) {
  // Matching is exact, so "AVX2" fails and leaves *path untouched. A match does not mean the path
  // can run here: "avx2" is accepted on any machine, and KLJpegForcePath does the refusing.
  for (KLJpegPath candidate : kKLJpegPaths) {
    if (std::strcmp(name, KLJpegPathName(candidate)) == 0) {
      *path = candidate;
      return true;
    }
  }
  return false;
}
