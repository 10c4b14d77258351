// The font table, the font stack and drawing strings in a font.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/kl_types.h"
#include "platform/plat_text.h"

inline constexpr int kKLFontSlots = 16;
inline constexpr int kKLFontStackDepth = 16;

// Alignment codes of KLDrawText.
inline constexpr int kKLAlignLeft = 0;
inline constexpr int kKLAlignCentre = 1;
inline constexpr int kKLAlignRight = 2;

// A font description for KLCreateFontIndirect (the fields a font is made from).
struct KLFontDescription {
  int16_t height;  // cell height in pixels
  int16_t weight;  // 700 bold, 0 the renderer's default
  uint8_t italic;
  char16_t face[32];
};

struct KLFonts {
  plat::Font** table;  // kKLFontSlots entries
  const plat::Font* stack[kKLFontStackDepth];
  int depth;
};
extern KLFonts gKLFonts;

KLStatus KLStartFonts();
void KLStopFonts();
void KLResetFonts();

KLStatus KLCreateFont(int slot, std::u16string_view face, int16_t height, bool bold, bool italic);
KLStatus KLCreateFontIndirect(int slot, const KLFontDescription& description);
void KLDeleteFont(int slot);
const plat::Font* KLGetFont(int slot);

KLStatus KLSetFont(int slot);
void KLSwitchFont(int slot);
void KLRestoreFont();

// The rectangle a string takes when drawn at (x, y) with the alignment, in the current font.
KLRect KLTextRect(std::u16string_view text, int16_t x, int16_t y, int alignment);
KLStatus KLDrawText(std::u16string_view text, int16_t x, int16_t y, int alignment, uint8_t colourIndex);
KLStatus KLDrawTextResource(uint16_t stringId, int16_t x, int16_t y, int alignment, uint8_t colourIndex);
// Copies a string resource of at most 1023 characters into buffer (1024 units) and ends it
// with 0; returns its length, 0 when there is none.
int KLLoadString(char16_t* buffer, uint16_t stringId);
