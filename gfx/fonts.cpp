// The font table (slots 0 to 7 made at start-up) and the font stack of the drawing context.
#include "gfx/fonts.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "gfx/planes.h"
#include "gfx/screen.h"

// A null table means the fonts are not started; ValidSlot then refuses every slot, which makes the
// slot functions harmless before start and after stop.
KLFonts gKLFonts = {nullptr, {}, 0};

namespace {

struct DefaultFont {
  int16_t height;
  bool bold;
};
// Even slots are regular and odd ones bold, and slot + 4 is the same style in a larger size.
// KLSetFont relies on this order: slot 1 (14 bold) becomes slot 5 (28 bold).
constexpr DefaultFont kDefaults[8] = {{14, false}, {14, true}, {18, false}, {18, true},
                                      {28, false}, {28, true}, {36, false}, {36, true}};

bool ValidSlot(int slot) { return gKLFonts.table && slot >= 0 && slot < kKLFontSlots; }

void Select(const plat::Font* font) { KLGetDrawingDC()->font = font; }

}  // namespace

KLStatus KLStartFonts() {
  if (gKLFonts.table) return kKLOk;
  // The trailing () sets every entry to null. KLDeleteFont reads an entry before it is first
  // filled and takes null as empty.
  gKLFonts.table = new (std::nothrow) plat::Font*[kKLFontSlots]();
  if (!gKLFonts.table) return kKLNoHeap;
  gKLFonts.depth = 0;
  // A face that cannot be opened leaves its slot empty: text in it is not drawn.
  for (int slot = 0; slot < 8; ++slot)
    KLCreateFont(slot, u"Tahoma", kDefaults[slot].height, kDefaults[slot].bold, false);
  return kKLOk;
}

void KLStopFonts() {
  if (!gKLFonts.table) return;
  // The fonts must go before the table, since KLDeleteFont finds them through it and also clears
  // the context's selection.
  for (int slot = 0; slot < kKLFontSlots; ++slot) KLDeleteFont(slot);
  delete[] gKLFonts.table;
  gKLFonts.table = nullptr;
  gKLFonts.depth = 0;
}

void KLResetFonts() {
  KLStopFonts();
  gKLFonts = {nullptr, {}, 0};
}

KLStatus KLCreateFontIndirect(int slot, const KLFontDescription& description) {
  if (!ValidSlot(slot)) return kKLFailed;
  // The old font goes first, so a failed creation leaves the slot empty rather than holding the
  // former font.
  KLDeleteFont(slot);
  plat::FontRequest request;
  // A face that fills all 32 units has no terminator; the search then stops at the array's end.
  const char16_t* end = std::find(std::begin(description.face), std::end(description.face), u'\0');
  request.face.assign(description.face, end);
  request.cellHeight = description.height < 0 ? -description.height : description.height;
  request.weight = description.weight ? description.weight : 400;  // 0 is the renderer's default
  request.italic = description.italic != 0;
  gKLFonts.table[slot] = plat::CreateFont(request);
  return gKLFonts.table[slot] ? kKLOk : kKLFailed;
}

KLStatus KLCreateFont(int slot, std::u16string_view face, int16_t height, bool bold, bool italic) {
  KLFontDescription description = {};
  description.height = height;
  description.weight = bold ? 700 : 0;
  description.italic = italic ? 1 : 0;
  // 31 units at most leave the last of the 32 zero, so the copied name stays terminated.
  face = face.substr(0, 31);
  face.copy(description.face, face.size());
  return KLCreateFontIndirect(slot, description);
}

void KLDeleteFont(int slot) {
  if (!ValidSlot(slot) || !gKLFonts.table[slot]) return;
  const plat::Font* font = gKLFonts.table[slot];
  // The drawing context and the stack must not keep a deleted font.
  if (KLGetDrawingDC()->font == font) Select(nullptr);
  // Entries are set to null, not removed, so the depth still matches the restores to come; such a
  // restore selects no font.
  for (int i = 0; i < gKLFonts.depth; ++i) {
    if (gKLFonts.stack[i] == font) gKLFonts.stack[i] = nullptr;
  }
  plat::DeleteFont(gKLFonts.table[slot]);
  gKLFonts.table[slot] = nullptr;
}

const plat::Font* KLGetFont(int slot) { return ValidSlot(slot) ? gKLFonts.table[slot] : nullptr; }

KLStatus KLSetFont(int slot) {
  // Screens wider than 320 pixels take the next larger size.
  if (KLGetScreenWidth() > 320) slot += 4;
  // The slot is tested after the shift, so on a wide screen slot 12 becomes 16 and fails. Nothing
  // is selected or pushed then, and no KLRestoreFont is due.
  if (!ValidSlot(slot)) return kKLFailed;
  const plat::Font* previous = KLGetDrawingDC()->font;
  Select(gKLFonts.table[slot]);
  if (gKLFonts.depth >= kKLFontStackDepth) return kKLFailed;
  gKLFonts.stack[gKLFonts.depth++] = previous;
  return kKLOk;
}

// Unlike KLSetFont, this neither shifts the slot for wide screens nor pushes the previous font.
void KLSwitchFont(int slot) {
  if (ValidSlot(slot)) Select(gKLFonts.table[slot]);
}

void KLRestoreFont() {
  if (gKLFonts.depth <= 0) return;
  --gKLFonts.depth;
  Select(gKLFonts.stack[gKLFonts.depth]);
}
