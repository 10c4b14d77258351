// songgen's S3M writer: the header, orders, parapointers and default pans, the instrument
// headers, the packed patterns and the 8-bit unsigned sample data, each part on a 16-byte
// boundary as parapointers need.
#include <algorithm>

#include "core/byte_order.h"
#include "tools/songgen/song.h"

namespace songgen {
namespace {

// The file grows front to back in one vector, so where a part lies is known only once it is
// reached. Room for the pointer tables and instrument headers is therefore set aside as zeros and
// filled in when the patterns and samples are placed. Pointers count units of 16 bytes, which is
// why Align runs before each part. PutText relies on the zeros already there and leaves the last
// byte of its room as the text's end.
void PutText(std::vector<uint8_t>& f, size_t at, const std::string& text, size_t room) {
  for (size_t i = 0; i < room - 1 && i < text.size(); ++i) f[at + i] = static_cast<uint8_t>(text[i]);
}
void Align(std::vector<uint8_t>& f) {
  while (f.size() % 16) f.push_back(0);
}

}  // namespace

std::vector<uint8_t> WriteS3M(const ModuleData& m) {
  std::vector<uint8_t> f(96, 0);
  PutText(f, 0, m.title, 28);
  f[28] = 0x1A;
  f[29] = 16;  // a module
  KLWriteLE16(f.data() + 32, static_cast<uint32_t>(m.orders.size()));
  KLWriteLE16(f.data() + 34, static_cast<uint32_t>(m.samples.size()));
  KLWriteLE16(f.data() + 36, static_cast<uint32_t>(m.patterns.size()));
  KLWriteLE16(f.data() + 38, 0);       // flags
  KLWriteLE16(f.data() + 40, 0x1320);  // the tracker version of the format's last revision
  KLWriteLE16(f.data() + 42, 2);       // unsigned samples
  f[44] = 'S';
  f[45] = 'C';
  f[46] = 'R';
  f[47] = 'M';
  f[48] = static_cast<uint8_t>(m.globalVolume);
  f[49] = static_cast<uint8_t>(m.speed);
  f[50] = static_cast<uint8_t>(m.tempo);
  f[51] = 0x80 | 48;  // stereo, master volume 48
  f[53] = 252;        // a default-pan table follows
  for (int c = 0; c < 32; ++c) {
    // Left and right channels alternate; the pan table places each one exactly.
    f[64 + c] = c < m.channels ? static_cast<uint8_t>((c % 2) ? 8 + c / 2 : c / 2) : 255;
  }
  f.insert(f.end(), m.orders.begin(), m.orders.end());
  const size_t instrumentPointers = f.size();
  const size_t patternPointers = instrumentPointers + 2 * m.samples.size();
  f.resize(patternPointers + 2 * m.patterns.size(), 0);
  for (int c = 0; c < 32; ++c)
    f.push_back(c < m.channels ? static_cast<uint8_t>(0x20 | (m.pans[static_cast<size_t>(c)] & 15)) : 0);
  Align(f);

  std::vector<size_t> headers;
  for (size_t i = 0; i < m.samples.size(); ++i) {
    headers.push_back(f.size());
    KLWriteLE16(f.data() + instrumentPointers + 2 * i, static_cast<uint32_t>(f.size() / 16));
    // 80 is a multiple of 16, so the next header is aligned without padding.
    f.resize(f.size() + 80, 0);
  }
  for (size_t p = 0; p < m.patterns.size(); ++p) {
    Align(f);
    const size_t start = f.size();
    KLWriteLE16(f.data() + patternPointers + 2 * p, static_cast<uint32_t>(start / 16));
    // Room for the packed length, which is known only after the last row and counts these two
    // bytes too.
    f.resize(f.size() + 2);
    for (int row = 0; row < kRows; ++row) {
      for (int c = 0; c < m.channels; ++c) {
        const Cell& cell = m.patterns[p].cells[static_cast<size_t>(row)][static_cast<size_t>(c)];
        // The low five bits hold the channel and the upper three say what follows: a note and
        // volume on channel 3 give 3 + 32 + 64 = 99. A cell with none of these is left out.
        uint8_t what = static_cast<uint8_t>(c);
        if (cell.note || cell.instrument) what |= 32;
        if (cell.volume >= 0) what |= 64;
        if (cell.command) what |= 128;
        if ((what & 0xE0) == 0) continue;
        f.push_back(what);
        if (what & 32) {
          // 255 stands for no note, for a cell that has only an instrument.
          f.push_back(cell.note ? cell.note : 255);
          f.push_back(cell.instrument);
        }
        if (what & 64) f.push_back(static_cast<uint8_t>(std::clamp(cell.volume, 0, 64)));
        if (what & 128) {
          f.push_back(cell.command);
          f.push_back(cell.parameter);
        }
      }
      // Ends the row; a cell's first byte cannot be zero, as it has at least one upper bit set.
      f.push_back(0);
    }
    KLWriteLE16(f.data() + start, static_cast<uint32_t>(f.size() - start));
  }
  for (size_t i = 0; i < m.samples.size(); ++i) {
    const SampleData& s = m.samples[i];
    Align(f);
    const size_t h = headers[i];
    const uint32_t para = static_cast<uint32_t>(f.size() / 16);
    f[h] = 1;  // a sample
    PutText(f, h + 1, s.name, 13);
    // The pointer has 24 bits, with the top byte stored first: offset 0x123450 is unit 0x12345,
    // written as 0x01 and then 0x2345.
    f[h + 13] = static_cast<uint8_t>(para >> 16);
    KLWriteLE16(f.data() + h + 14, para & 0xFFFF);
    KLWriteLE32(f.data() + h + 16, static_cast<uint32_t>(s.data.size()));
    KLWriteLE32(f.data() + h + 20, s.loop ? s.loopBegin : 0);
    KLWriteLE32(f.data() + h + 24, s.loop ? s.loopEnd : 0);
    f[h + 28] = s.volume;
    f[h + 31] = s.loop ? 1 : 0;
    KLWriteLE32(f.data() + h + 32, s.c2spd);
    PutText(f, h + 48, s.name, 28);
    f[h + 76] = 'S';
    f[h + 77] = 'C';
    f[h + 78] = 'R';
    f[h + 79] = 'S';
    f.insert(f.end(), s.data.begin(), s.data.end());
  }
  Align(f);
  return f;
}

}  // namespace songgen
