// Pictures for the JPEG decoder's tests.
#include "tests/gfx/jpeg_test_pictures.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace velbrin::test {

std::vector<uint8_t> PhotoLikePicture(int width, int height, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> grain(-12, 12);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const double cx = width * 0.6, cy = height * 0.4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double d = std::hypot(x - cx, y - cy) / (1.0 + std::max(width, height));
      const double sky = 1.0 - static_cast<double>(y) / std::max(1, height - 1);
      const double texture = std::sin(x * 0.37 + std::sin(y * 0.11) * 3.0) * std::cos(y * 0.23);
      double r = 40 + 160 * sky + 50 * texture + 120 * std::exp(-d * d * 30);
      double g = 70 + 110 * sky + 35 * texture * std::cos(x * 0.05) + 60 * std::exp(-d * d * 20);
      double b = 200 * sky + 30 + 20 * std::sin((x + y) * 0.9);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(r) + grain(random), 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(static_cast<int>(g) + grain(random), 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(static_cast<int>(b) + grain(random), 0, 255));
    }
  }
  return rgb;
}

std::vector<uint8_t> FlatArtPicture(int width, int height) {
  static const uint8_t kColours[][3] = {{255, 255, 255}, {0, 0, 0},     {230, 30, 40}, {20, 160, 60},
                                        {30, 60, 220},   {250, 210, 0}, {255, 0, 255}, {0, 255, 255}};
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int c = ((x / 13) + (y / 9)) % 3 == 0 ? 0 : 2 + ((x / 13) % 3);
      if ((x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < (width * height) / 10) {
        c = 5;
      }
      if (x % 23 == 0 || y % 29 == 0) c = 1;
      if (x == y) c = 6 + (x & 1);
      const uint8_t* colour = kColours[c];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = colour[0];
      p[1] = colour[1];
      p[2] = colour[2];
    }
  }
  return rgb;
}

}  // namespace velbrin::test
