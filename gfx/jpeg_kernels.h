// The JPEG decoder's vector kernels (inverse transform, colour conversion) for each instruction
// set, and the choice among them: the widest the processor runs, chosen once, unless forced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/jpeg_unit.h"

enum class KLJpegPath : uint8_t {
  kPortable,  // plain C++, on every machine
  kSse2,      // x86-64
  kAvx2,      // x86-64 processors with AVX2
};
inline constexpr KLJpegPath kKLJpegPaths[] = {KLJpegPath::kPortable, KLJpegPath::kSse2, KLJpegPath::kAvx2};

struct KLJpegKernels {
  KLJpegPath path;
  void (*transformUnit)(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);
  // 16 rows of 16 pixels, rows `stride` pixels apart.
  void (*convertUnit)(const KLJpegUnitSamples& in, uint16_t* out, size_t stride);
};

// The kernels of a path, or null when this build or this processor has none.
const KLJpegKernels* KLJpegKernelsFor(KLJpegPath path);

// The kernels the decoder uses: those of the forced path, or the widest available.
const KLJpegKernels& KLJpegCurrentKernels();

// Makes the decoder use `path` (tests, benchmarks and the comparison pick each path this way);
// false, and nothing changed, when the path is not available.
bool KLJpegForcePath(KLJpegPath path);
// Back to the widest path available.
void KLJpegUseBestPath();

// "portable", "sse2", "avx2"; and the path of such a name (false for another name).
const char* KLJpegPathName(KLJpegPath path);
bool KLJpegPathFromName(const char* name, KLJpegPath* path);
