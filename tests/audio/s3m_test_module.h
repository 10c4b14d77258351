// Builds small S3M module images in code, for the module and player tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_order.h"

namespace s3mtest {

// Turns a module described in plain structs into the bytes of an S3M file. A test fills a Builder
// with orders, instruments and patterns of events, and Build reads them without changing them and
// returns a new byte vector. Build reserves the pointer tables early and fills in each entry once
// the part it names has its place. Positions are kept as offsets, because the vector may move its
// bytes as it grows.
struct Event {
  int row;
  int channel;
  int note = 0;        // 0 none; a note byte (octave << 4 | semitone), 254 off, 255 no note
  int instrument = 0;  // 0 none
  int volume = -1;     // -1 none, else 0..64
  int command = 0;     // 1 … 26 for A … Z, 0 none
  int parameter = 0;
};

struct Instrument {
  std::vector<uint8_t> data;  // the sample bytes as stored
  uint8_t volume = 64;
  uint32_t c2spd = 8363;
  bool loop = false;
  uint32_t loopBegin = 0;
  // 0 stands for the end of the data when loop is set; counted in samples, as loopBegin is.
  uint32_t loopEnd = 0;
  bool sixteenBit = false;
  uint8_t type = 1;
};

// A note byte: octave and semitone (0 = C … 11 = B).
inline int Note(int octave, int semitone) { return (octave << 4) | semitone; }

// A square wave of period samples per cycle, length bytes, unsigned 8-bit.
inline std::vector<uint8_t> Square(size_t length, size_t period = 32, uint8_t high = 200, uint8_t low = 56) {
  std::vector<uint8_t> data(length);
  // With the default period of 32, samples 0 to 15 are high and 16 to 31 low. The period must not
  // be 0.
  for (size_t i = 0; i < length; ++i) data[i] = (i % period) < period / 2 ? high : low;
  return data;
}

struct Builder {
  uint8_t globalVolume = 64;
  uint8_t speed = 6;
  uint8_t tempo = 125;
  uint16_t trackerVersion = 0x1320;
  uint16_t flags = 0;
  uint16_t sampleFormat = 2;  // unsigned samples
  uint8_t channelSettings[32];
  bool defaultPanTable = false;
  uint8_t pans[32] = {};
  std::vector<uint8_t> orders{0, 255};
  std::vector<Instrument> instruments;
  // One pattern with no events, so that order 0 has something to name.
  std::vector<std::vector<Event>> patterns{{}};

  Builder() {
    // The first four channels get 0, 9, 2 and 11, which S3M places left, right, left, right; 255
    // marks the others unused.
    for (int c = 0; c < 32; ++c) channelSettings[c] = c < 4 ? static_cast<uint8_t>(c % 2 ? 8 + c : c) : 255;
  }

  // The file image. Layout: header, orders, parapointers, pan table, instrument headers,
  // patterns, then sample data, each part on a 16-byte boundary.
  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> f(96, 0);
    // Pointers store an offset divided by 16, so a part that began off the boundary would be found
    // at the wrong byte.
    auto align = [&f]() {
      while (f.size() % 16) f.push_back(0);
    };
    const char name[] = "test module";
    std::copy(name, name + sizeof name - 1, f.begin());
    f[28] = 0x1A;
    f[29] = 16;
    KLWriteLE16(f.data() + 32, static_cast<uint32_t>(orders.size()));
    KLWriteLE16(f.data() + 34, static_cast<uint32_t>(instruments.size()));
    KLWriteLE16(f.data() + 36, static_cast<uint32_t>(patterns.size()));
    KLWriteLE16(f.data() + 38, flags);
    KLWriteLE16(f.data() + 40, trackerVersion);
    KLWriteLE16(f.data() + 42, sampleFormat);
    f[44] = 'S';
    f[45] = 'C';
    f[46] = 'R';
    f[47] = 'M';
    f[48] = globalVolume;
    f[49] = speed;
    f[50] = tempo;
    f[51] = 0x80 | 48;
    f[53] = defaultPanTable ? 252 : 0;
    for (int c = 0; c < 32; ++c) f[64 + c] = channelSettings[c];
    f.insert(f.end(), orders.begin(), orders.end());
    const size_t instrumentPointers = f.size();
    // With two orders, one instrument and one pattern, the instrument pointer is at 98, the
    // pattern pointer at 100 and the table ends at 102. The first header then starts at 112 and
    // its pointer is 7.
    f.resize(f.size() + 2 * instruments.size() + 2 * patterns.size());
    const size_t patternPointers = instrumentPointers + 2 * instruments.size();
    if (defaultPanTable) f.insert(f.end(), pans, pans + 32);
    align();
    std::vector<size_t> headers;
    for (size_t i = 0; i < instruments.size(); ++i) {
      headers.push_back(f.size());
      KLWriteLE16(f.data() + (instrumentPointers + 2 * i), static_cast<uint32_t>(f.size() / 16));
      // 80 bytes are five whole paragraphs, so the next header is aligned without padding.
      f.resize(f.size() + 80, 0);
    }
    for (size_t p = 0; p < patterns.size(); ++p) {
      align();
      const size_t start = f.size();
      KLWriteLE16(f.data() + (patternPointers + 2 * p), static_cast<uint32_t>(start / 16));
      // Room for the pattern's length, which is known only after the rows are packed and counts
      // these two bytes too: an empty pattern gives 66.
      f.resize(f.size() + 2);
      for (int row = 0; row < 64; ++row) {
        // Events may be listed in any row order; those sharing a row keep their listed order, and
        // a row outside 0 to 63 is dropped.
        for (const Event& e : patterns[p]) {
          if (e.row != row) continue;
          uint8_t what = static_cast<uint8_t>(e.channel & 31);
          if (e.note || e.instrument) what |= 32;
          if (e.volume >= 0) what |= 64;
          if (e.command) what |= 128;
          if ((what & 0xE0) == 0) continue;  // nothing to say: a 0 byte would end the row
          f.push_back(what);
          if (what & 32) {
            // The instrument byte cannot be stored without a note byte, and a stored 0 would be a
            // real note, so 255 takes its place.
            f.push_back(static_cast<uint8_t>(e.note ? e.note : 255));
            f.push_back(static_cast<uint8_t>(e.instrument));
          }
          if (what & 64) f.push_back(static_cast<uint8_t>(e.volume));
          if (what & 128) {
            f.push_back(static_cast<uint8_t>(e.command));
            f.push_back(static_cast<uint8_t>(e.parameter));
          }
        }
        f.push_back(0);
      }
      KLWriteLE16(f.data() + start, static_cast<uint32_t>(f.size() - start));
    }
    for (size_t i = 0; i < instruments.size(); ++i) {
      const Instrument& in = instruments[i];
      align();
      const size_t h = headers[i];
      // The paragraph number is split: bits 16 and up go to byte 13, the low 16 bits to bytes 14
      // and 15. Data at byte 1048576 is paragraph 0x10000, stored as 1 and 0.
      const uint32_t para = static_cast<uint32_t>(f.size() / 16);
      f[h] = in.type;
      f[h + 13] = static_cast<uint8_t>(para >> 16);
      KLWriteLE16(f.data() + (h + 14), para & 0xFFFF);
      const uint32_t samples = static_cast<uint32_t>(in.sixteenBit ? in.data.size() / 2 : in.data.size());
      KLWriteLE32(f.data() + (h + 16), samples);
      KLWriteLE32(f.data() + (h + 20), in.loopBegin);
      KLWriteLE32(f.data() + (h + 24), in.loop ? (in.loopEnd ? in.loopEnd : samples) : 0);
      f[h + 28] = in.volume;
      f[h + 31] = static_cast<uint8_t>((in.loop ? 1 : 0) | (in.sixteenBit ? 4 : 0));
      KLWriteLE32(f.data() + (h + 32), in.c2spd);
      f[h + 76] = 'S';
      f[h + 77] = 'C';
      f[h + 78] = 'R';
      f[h + 79] = 'S';
      f.insert(f.end(), in.data.begin(), in.data.end());
    }
    align();
    return f;
  }
};

}  // namespace s3mtest
