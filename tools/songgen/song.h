// songgen's data: the song description as read from its text file, and the module it
// becomes (patterns of cells, synthesised samples, the order list).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace songgen {

// ---- The description ------------------------------------------------------------------

using Params = std::map<std::string, std::string>;

struct InstrumentDesc {
  std::string name;
  std::string kind;  // tone, pluck, kick, snare, hat
  Params params;
  int line = 0;
};

struct ChannelDesc {
  int index = 0;
  std::string name;
  int pan = 8;  // 0 left … 15 right
};

// One line of a pattern: chords, melody, bass, arp, pad or drums.
struct TrackDesc {
  std::string kind;
  std::vector<std::string> channels;  // names; pad takes several
  std::string instrument;
  Params params;
  std::string body;  // what follows the ':'
  int line = 0;
};

struct PatternDesc {
  std::string name;
  int rows = 64;
  std::vector<TrackDesc> tracks;
  int line = 0;
};

struct SongDesc {
  std::string name;
  int at = 0;  // the first order position
  int speed = 6;
  int tempo = 125;
  int loop = 0;  // the order (counted from at) the song goes back to at its end
  std::vector<std::string> patterns;
  int line = 0;
};

struct SongFile {
  std::string title = "untitled";
  int globalVolume = 64;
  int speed = 6;
  int tempo = 125;
  std::vector<ChannelDesc> channels;
  std::vector<InstrumentDesc> instruments;
  std::map<char, std::string> kit;  // drum letter (lower case) -> instrument name
  int kitVolume = 48;
  int kitAccent = 64;
  std::vector<PatternDesc> patterns;
  std::vector<SongDesc> songs;
};

// Reads a description; false with *error ("line 12: …") when it does not parse.
bool ParseSongFile(const std::string& text, SongFile* song, std::string* error);

// ---- The module -----------------------------------------------------------------------

inline constexpr int kRows = 64;
inline constexpr int kMaxChannels = 32;

struct Cell {
  uint8_t note = 0;        // 0 none; octave << 4 | semitone; 254 note off
  uint8_t instrument = 0;  // 1-based; 0 none
  int volume = -1;         // -1 none, else 0..64
  uint8_t command = 0;     // 1 … 26 for A … Z
  uint8_t parameter = 0;
  bool operator==(const Cell&) const = default;
};

struct Pattern {
  std::array<std::array<Cell, kMaxChannels>, kRows> cells{};
  bool operator==(const Pattern&) const = default;
};

struct SampleData {
  std::string name;
  std::vector<uint8_t> data;  // 8-bit unsigned
  bool loop = false;
  uint32_t loopBegin = 0;
  uint32_t loopEnd = 0;
  uint8_t volume = 64;
  uint32_t c2spd = 8363;
};

struct ModuleData {
  std::string title;
  int channels = 0;
  std::array<uint8_t, kMaxChannels> pans{};
  int globalVolume = 64;
  int speed = 6;
  int tempo = 125;
  std::vector<SampleData> samples;
  std::vector<Pattern> patterns;
  std::vector<uint8_t> orders;
};

// Synthesises one instrument; false with *error when its parameters are wrong.
bool SynthesiseInstrument(const InstrumentDesc& desc, SampleData* sample, std::string* error);
// Arranges the songs into patterns and orders; false with *error.
bool Arrange(const SongFile& song, ModuleData* module, std::string* error);
// The S3M file image.
std::vector<uint8_t> WriteS3M(const ModuleData& module);

}  // namespace songgen
