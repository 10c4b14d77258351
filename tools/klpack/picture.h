// klpack's input pictures: 8-bit RGBA read from netpbm files (PPM "P6", PAM "P7").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klpack {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top-down
  bool transparentAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] < 128; }
  uint16_t colourAt(int x, int y) const;  // 5-6-5, low bits dropped
};

// Reads a PPM or PAM file (PAM with TUPLTYPE RGB, RGB_ALPHA, GRAYSCALE or GRAYSCALE_ALPHA);
// false with a message on failure.
bool ReadPicture(const std::string& path, Picture* picture, std::string* error);

}  // namespace klpack
