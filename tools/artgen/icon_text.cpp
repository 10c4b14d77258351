// Reducing the icon to a small palette by median cut, and writing it as text.
#include "tools/artgen/icon_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// Characters for palette entries: none of them is '.', '#' (a comment in resource text) or
// a space.
constexpr char kKeys[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!$%&*+-/:;<=>?@^_~";
constexpr size_t kMaxColours = sizeof kKeys - 1;

using Colour = std::array<int, 3>;

// Splits the colours into boxes, each time halving the box with the widest channel range at
// its median, until there are `count` boxes; each box's mean is one palette colour.
std::vector<Colour> MedianCut(std::vector<Colour> colours, size_t count) {
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  const auto range = [&](const Box& b, int ch) {
    int lo = 255, hi = 0;
    for (size_t i = b.begin; i < b.end; ++i) lo = std::min(lo, colours[i][ch]), hi = std::max(hi, colours[i][ch]);
    return hi - lo;
  };
  while (boxes.size() < count) {
    int bestRange = 0, bestChannel = 0;
    size_t best = boxes.size();
    for (size_t b = 0; b < boxes.size(); ++b)
      for (int ch = 0; ch < 3; ++ch)
        if (boxes[b].end - boxes[b].begin > 1 && range(boxes[b], ch) > bestRange)
          bestRange = range(boxes[b], ch), bestChannel = ch, best = b;
    if (best == boxes.size()) break;  // every box holds one colour
    const Box box = boxes[best];
    std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
              [ch = bestChannel](const Colour& a, const Colour& b) { return a[ch] < b[ch]; });
    const size_t middle = (box.begin + box.end) / 2;
    boxes[best].end = middle;
    boxes.push_back({middle, box.end});
  }
  std::vector<Colour> palette;
  for (const Box& b : boxes) {
    Colour sum{0, 0, 0};
    for (size_t i = b.begin; i < b.end; ++i)
      for (int ch = 0; ch < 3; ++ch) sum[ch] += colours[i][ch];
    const int n = int(b.end - b.begin);
    const Pixel p = Quantise565({sum[0] / (255.0 * n), sum[1] / (255.0 * n), sum[2] / (255.0 * n)});
    const Colour c{p.r, p.g, p.b};
    // Boxes whose means round to one 5-6-5 colour share an entry.
    if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  }
  return palette;
}

size_t Nearest(const std::vector<Colour>& palette, const Colour& c) {
  size_t best = 0;
  long bestDistance = -1;
  for (size_t i = 0; i < palette.size(); ++i) {
    long d = 0;
    for (int ch = 0; ch < 3; ++ch) d += long(palette[i][ch] - c[ch]) * (palette[i][ch] - c[ch]);
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

}  // namespace

std::string EncodeIconText(int size, const std::vector<uint8_t>& rgba) {
  std::vector<Colour> opaque;  // the colours of the opaque pixels
  for (int i = 0; i < size * size; ++i)
    if (rgba[size_t(i) * 4 + 3] >= 128)
      opaque.push_back({rgba[size_t(i) * 4], rgba[size_t(i) * 4 + 1], rgba[size_t(i) * 4 + 2]});
  // Cut among the distinct 5-6-5 colours, so that the large flat tile does not crowd out the
  // shading of the atoms.
  for (Colour& c : opaque) {
    const Pixel p = Quantise565({c[0] / 255.0, c[1] / 255.0, c[2] / 255.0});
    c = {p.r, p.g, p.b};
  }
  std::sort(opaque.begin(), opaque.end());
  opaque.erase(std::unique(opaque.begin(), opaque.end()), opaque.end());
  const std::vector<Colour> palette = MedianCut(opaque, kMaxColours);
  std::string text = std::to_string(size) + " " + std::to_string(size) + "\n";
  char line[16];
  for (size_t i = 0; i < palette.size(); ++i) {
    std::snprintf(line, sizeof line, "%c %02X%02X%02X\n", kKeys[i], palette[i][0], palette[i][1], palette[i][2]);
    text += line;
  }
  text += "pixels\n";
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      text += p[3] >= 128 ? kKeys[Nearest(palette, {p[0], p[1], p[2]})] : '.';
    }
    text += '\n';
  }
  return text;
}

}  // namespace artgen
