// The glyphs of a font drawn ahead of time by FreeType, and their file: what the baked-glyph
// text back-end draws from where FreeType is not at hand (the browser).
//
// The file, little-endian: "VGLY", a u32 version (1), a u32 face count, then each face:
//   u16 cell height, u8 bold, u8 italic, i16 top, i16 ascent, i16 descent, u8 kerning, u8 0,
//   u32 characters, u32 glyphs, u32 kerning pairs;
//   per character: u32 code point, u32 glyph index (sorted by code point);
//   per glyph: u32 index, u8 drawn, u8 0, i32 advance (26.6), i16 left, i16 top,
//     u16 width, u16 rows, then width x rows coverage bytes (sorted by index; index 0, the
//     face's missing-glyph box, is always there);
//   per kerning pair: u32 left index, u32 right index, i32 delta (26.6), sorted.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat::detail {

struct BakedGlyph {
  uint32_t index = 0;
  bool drawn = false;  // false: FreeType could not load it, and it is skipped as there
  int32_t advance = 0;
  int16_t left = 0;
  int16_t top = 0;
  uint16_t width = 0;
  uint16_t rows = 0;
  std::vector<uint8_t> coverage;
};

struct BakedKerning {
  uint32_t left;
  uint32_t right;
  int32_t delta;
};

struct BakedCharacter {
  uint32_t codePoint;
  uint32_t index;
};

struct BakedFace {
  uint16_t cellHeight = 0;
  bool bold = false;
  bool italic = false;
  int16_t top = 0;  // lines above the face's own box
  int16_t ascent = 0;
  int16_t descent = 0;  // negative
  bool kerning = false;
  std::vector<BakedCharacter> characters;
  std::vector<BakedGlyph> glyphs;
  std::vector<BakedKerning> kernings;
};

inline constexpr uint32_t kBakedGlyphsVersion = 1;

std::vector<uint8_t> EncodeBakedGlyphs(const std::vector<BakedFace>& faces);
// False, with what is wrong in why, when bytes are not a whole file of this version.
bool DecodeBakedGlyphs(std::span<const uint8_t> bytes, std::vector<BakedFace>* faces, std::string* why);

}  // namespace plat::detail
