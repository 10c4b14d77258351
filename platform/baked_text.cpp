// The baked-glyph text back-end: the FreeType back-end's walk, kerning, clipping and blending,
// on glyphs read from velbrin-glyphs.bin. A character that was not baked is said once on
// stderr and drawn as the face's missing-glyph box.
#include "platform/internal/baked_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/internal/baked_glyphs.h"
#include "platform/internal/glyph_runs.h"
#include "platform/plat_registry.h"

namespace plat::baked {
namespace {

using detail::Round26;

// The environment variable wins over the installed file; set but empty, it counts as not set.
std::string GlyphFilePath() {
  const char* path = std::getenv("VELBRIN_GLYPHS");
  if (path && *path) return path;
  return InstallDirectory() + "/velbrin-glyphs.bin";
}

// The file's faces, read at the first font and kept for the program's life.
const std::vector<detail::BakedFace>* Faces() {
  static std::once_flag once;
  static std::vector<detail::BakedFace> faces;
  static bool good = false;
  // Runs once even when it fails, so a missing or damaged file is reported a single time and not
  // tried again. Concurrent first callers wait for it to finish.
  std::call_once(once, [] {
    const std::string path = GlyphFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "velbrin: cannot read the glyph file %s; text is not drawn\n", path.c_str());
      return;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    good = detail::DecodeBakedGlyphs(bytes, &faces, &why);
    if (!good)
      std::fprintf(stderr, "velbrin: the glyph file %s is damaged (%s); text is not drawn\n", path.c_str(),
                   why.c_str());
  });
  return good ? &faces : nullptr;
}

// Says each missing item once per run, however often it is drawn. The lock guards the set against
// text drawn on several threads.
void TellMissing(const char* what, const std::string& detail) {
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard<std::mutex> lock(mutex);
  if (told.insert(std::string(what) + detail).second)
    std::fprintf(stderr, "velbrin: the glyph file has no %s %s\n", what, detail.c_str());
}

}  // namespace

// A light view of one baked face. It holds a reference into the list kept by Faces, which is not
// changed after loading, so deleting a font leaves the glyph data alone.
class Font {
 public:
  explicit Font(const detail::BakedFace& face) : face_(face) {}

  int cellHeight() const { return face_.cellHeight; }
  int top() const { return face_.top; }
  int ascent() const { return face_.ascent; }

  // Goes through the text once, calls each with every drawn glyph and its rounded position, and
  // returns the final pen unrounded. The pen itself adds up exact advances and kernings, so
  // rounding errors do not build up along a line.
  template <typename Each>
  int32_t Walk(std::u16string_view text, Each each) const {
    int32_t pen = 0;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      // Joins a surrogate pair into one character and skips its second half: D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner is looked up as it stands.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      }
      const uint32_t index = IndexOf(c);
      // Index 0 is both the missing glyph and the start value of previous, so there is no kerning
      // at the start of the text or next to a missing character.
      if (previous && index && face_.kerning) pen += Kerning(previous, index);
      const detail::BakedGlyph& glyph = GlyphOf(index);
      // A glyph not marked as drawn moves the pen by nothing, but still counts as the previous one
      // for kerning.
      if (glyph.drawn) {
        each(glyph, Round26(pen));
        pen += glyph.advance;
      }
      previous = index;
    }
    return pen;
  }

 private:
  // Finds the glyph index by binary search in the sorted characters. An absent one is reported and
  // gives 0, which GlyphOf turns into the face's first glyph.
  uint32_t IndexOf(char32_t c) const {
    const auto& chars = face_.characters;
    auto it = std::lower_bound(chars.begin(), chars.end(), static_cast<uint32_t>(c),
                               [](const detail::BakedCharacter& a, uint32_t v) { return a.codePoint < v; });
    if (it != chars.end() && it->codePoint == c) return it->index;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    TellMissing("character", name);
    return 0;
  }
  const detail::BakedGlyph& GlyphOf(uint32_t index) const {
    const auto& glyphs = face_.glyphs;
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), index,
                               [](const detail::BakedGlyph& a, uint32_t v) { return a.index < v; });
    // front() is valid because decoding refuses a face without glyphs, and it is the one with
    // index 0.
    return it != glyphs.end() && it->index == index ? *it : glyphs.front();
  }
  // The comparison has to match the order checked at decoding, by left and then by right. A pair
  // that is not listed gives 0.
  int32_t Kerning(uint32_t left, uint32_t right) const {
    const auto& pairs = face_.kernings;
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(left, right),
                               [](const detail::BakedKerning& a, const std::pair<uint32_t, uint32_t>& v) {
                                 return a.left != v.first ? a.left < v.first : a.right < v.second;
                               });
    return it != pairs.end() && it->left == left && it->right == right ? it->delta : 0;
  }

  const detail::BakedFace& face_;
};

// Baked faces are not scaled, so height, boldness and slant have to match exactly; the family name
// is not compared. Weight 700 picks a bold face and 400 a regular one, with the border at 600. The
// caller releases the font with DeleteFont.
Font* CreateFont(const FontRequest& request) {
  if (request.cellHeight < 1) return nullptr;
  const std::vector<detail::BakedFace>* faces = Faces();
  if (!faces) return nullptr;
  const bool bold = request.weight >= 600;
  for (const detail::BakedFace& face : *faces) {
    if (face.cellHeight == request.cellHeight && face.bold == bold && face.italic == request.italic)
      return new Font(face);
  }
  TellMissing("face", std::to_string(request.cellHeight) + (bold ? " bold" : "") + (request.italic ? " italic" : ""));
  return nullptr;
}

void DeleteFont(Font* font) { delete font; }

// A null font measures as nothing here and draws nothing in DrawText, so callers can go on when
// CreateFont failed.
TextExtent MeasureText(const Font* font, std::u16string_view text) {
  if (!font) return {0, 0};
  return detail::MeasureGlyphRun(*font, text);
}

int FontCellHeight(const Font* font) { return font ? font->cellHeight() : 0; }

int FontAscent(const Font* font) { return font ? font->top() + font->ascent() : 0; }

void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y, std::u16string_view text,
              const ClipRect* clip) {
  if (font) detail::DrawGlyphRun(store, *font, colour, x, y, text, clip);
}

}  // namespace plat::baked
