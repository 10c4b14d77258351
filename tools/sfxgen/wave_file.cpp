// sfxgen's WAVE encoder: 8-bit unsigned mono PCM with an optional "LIST"/"INFO" chunk.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/sfxgen/sfxgen.h"

namespace sfxgen {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

void PutChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
  PutId(out, id);
  Put32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);  // RIFF pads odd chunks
}

}  // namespace

std::vector<uint8_t> EncodeWave(const Sound& s, const std::vector<std::pair<std::string, std::string>>& info) {
  std::vector<uint8_t> format;
  Put16(format, 1);       // PCM
  Put16(format, 1);       // mono
  Put32(format, s.rate);
  Put32(format, s.rate);  // bytes per second
  Put16(format, 1);       // block alignment
  Put16(format, 8);       // bits per sample

  std::vector<uint8_t> data;
  data.reserve(s.samples.size());
  for (double x : s.samples) {
    const long v = std::lround(x * 127.0) + 128;
    data.push_back(static_cast<uint8_t>(std::clamp(v, 0L, 255L)));
  }

  std::vector<uint8_t> body;
  PutId(body, "WAVE");
  PutChunk(body, "fmt ", format);
  PutChunk(body, "data", data);
  if (!info.empty()) {
    std::vector<uint8_t> list;
    PutId(list, "INFO");
    for (const auto& [id, text] : info) {
      std::vector<uint8_t> value(text.begin(), text.end());
      value.push_back(0);
      PutChunk(list, id.c_str(), value);
    }
    PutChunk(body, "LIST", list);
  }

  std::vector<uint8_t> file;
  PutId(file, "RIFF");
  Put32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace sfxgen
