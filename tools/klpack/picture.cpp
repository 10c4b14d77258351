// klpack's reader of netpbm pictures.
#include "tools/klpack/picture.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace klpack {
namespace {

// Skips white space and '#' comments; reads one decimal field.
bool ReadNumber(const std::vector<uint8_t>& data, size_t* at, int* value) {
  // Works on a copy of *at, so a failed read leaves the caller's position where it was.
  size_t i = *at;
  while (i < data.size()) {
    // Stops on the newline, which the next pass drops as white space, so several comment lines in
    // a row are skipped too.
    if (data[i] == '#') {
      while (i < data.size() && data[i] != '\n') ++i;
    } else if (std::isspace(data[i])) {
      ++i;
    } else {
      break;
    }
  }
  long v = 0;
  size_t digits = 0;
  // Nine digits keep the value at or below 999999999, which fits an int; a tenth digit would be
  // left for the next field.
  while (i < data.size() && std::isdigit(data[i]) && digits < 9) {
    v = v * 10 + (data[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0) return false;
  *value = static_cast<int>(v);
  *at = i;
  return true;
}

bool ReadLine(const std::vector<uint8_t>& data, size_t* at, std::string* line) {
  // False only at the end of the data: an empty line succeeds with an empty string, and a last
  // line without a newline is still returned.
  if (*at >= data.size()) return false;
  size_t end = *at;
  while (end < data.size() && data[end] != '\n') ++end;
  line->assign(data.begin() + static_cast<long>(*at), data.begin() + static_cast<long>(end));
  *at = end < data.size() ? end + 1 : end;
  return true;
}

}  // namespace

uint16_t Picture::colourAt(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  // For example (255, 128, 64) gives 0xF800 | 0x0400 | 0x0008 = 0xFC08.
  return static_cast<uint16_t>(((p[0] & 0xF8) << 8) | ((p[1] & 0xFC) << 3) | (p[2] >> 3));
}

bool ReadPicture(const std::string& path, Picture* picture, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open " + path;
    return false;
  }
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (data.size() < 2 || data[0] != 'P' || (data[1] != '6' && data[1] != '7')) {
    *error = path + ": not a PPM (P6) or PAM (P7) file";
    return false;
  }
  size_t at = 2;
  int width = 0, height = 0, maxValue = 0, depth = 3;
  if (data[1] == '6') {
    if (!ReadNumber(data, &at, &width) || !ReadNumber(data, &at, &height) || !ReadNumber(data, &at, &maxValue) ||
        at >= data.size()) {
      *error = path + ": bad PPM header";
      return false;
    }
    // The header test has made sure this byte exists, so `at` is at most data.size() afterwards.
    ++at;  // the single white-space byte before the samples
  } else {
    std::string line;
    std::string tupleType;
    bool ended = false;
    // Unknown keys, '#' lines among them, are passed over. A word that is no number sets its field
    // to 0, which the range checks refuse. ReadLine steps past the newline, so after ENDHDR `at`
    // is on the first sample.
    while (ReadLine(data, &at, &line)) {
      std::istringstream words(line);
      std::string key;
      words >> key;
      if (key == "WIDTH")
        words >> width;
      else if (key == "HEIGHT")
        words >> height;
      else if (key == "DEPTH")
        words >> depth;
      else if (key == "MAXVAL")
        words >> maxValue;
      else if (key == "TUPLTYPE")
        words >> tupleType;
      else if (key == "ENDHDR") {
        ended = true;
        break;
      }
    }
    if (!ended || depth < 1 || depth > 4) {
      *error = path + ": bad PAM header";
      return false;
    }
  }
  if (width < 1 || height < 1 || width > 32767 || height > 32767 || maxValue != 255) {
    *error = path + ": unsupported size or sample depth (8-bit samples, 1..32767 pixels)";
    return false;
  }
  const size_t pixels = static_cast<size_t>(width) * height;
  // `at` never exceeds the size here, so the subtraction cannot wrap; bytes after the last pixel
  // are ignored.
  if (data.size() - at < pixels * depth) {
    *error = path + ": file is cut short";
    return false;
  }
  picture->width = width;
  picture->height = height;
  // Alpha starts at 255, so depths 1 and 3, which carry none, come out opaque.
  picture->rgba.assign(pixels * 4, 255);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* in = &data[at + i * depth];
    uint8_t* out = &picture->rgba[i * 4];
    if (depth >= 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      if (depth == 4) out[3] = in[3];
    } else {
      out[0] = out[1] = out[2] = in[0];
      if (depth == 2) out[3] = in[1];
    }
  }
  return true;
}

}  // namespace klpack
