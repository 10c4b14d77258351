// glyphbake: draws, with the platform's own FreeType back-end, every glyph the program can draw
// into the baked-glyph file that the browser's text back-end reads.
//
//   glyphbake --out FILE --screen-width W SIZE[b] ...
//
// Each SIZE is a cell height the program asks for (b: bold), beside the cells of every dialog
// template at a screen W pixels wide. The characters are every one in the compiled string
// table and text resources (menus, soft-key bars, dialogs, accelerators), and the printable
// ASCII range, which is what the name box takes from the keyboard.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/internal/baked_glyphs.h"
#include "platform/internal/dialog_controls.h"
#include "platform/internal/dialog_template.h"
#include "platform/internal/freetype_text.h"
#include "platform/internal/resource_table.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr, "glyphbake: %s\nusage: glyphbake --out FILE --screen-width W SIZE[b] ...\n", why);
  return 2;
}

// Lenient UTF-8: the text resources were checked by rescomp.
void AddUtf8(std::string_view text, std::set<char32_t>& out) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.insert(cp);
    i += 1 + extra;
  }
}

void AddUtf16(std::u16string_view text, std::set<char32_t>& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    out.insert(c);
  }
}

bool IsTextResource(std::string_view type) {
  return type == "MENU" || type == "SOFTKEYS" || type == "DIALOG" || type == "ACCEL";
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  int screenWidth = 0;
  std::set<std::tuple<int, bool>> cells;  // cell height, bold
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--screen-width" && i + 1 < argc) {
      screenWidth = std::atoi(argv[++i]);
      if (screenWidth < 1) return Usage("--screen-width takes a positive width");
    } else {
      char* end = nullptr;
      const long size = std::strtol(arg.c_str(), &end, 10);
      const bool bold = end && *end == 'b';
      if (size < 1 || size > 200 || !end || (*end && std::strcmp(end, "b") != 0))
        return Usage(("not a cell size: " + arg).c_str());
      cells.insert({static_cast<int>(size), bold});
    }
  }
  if (out.empty() || screenWidth == 0) return Usage("--out and --screen-width are needed");

  std::set<char32_t> characters;
  for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
  for (size_t i = 0; i < plat::kBuiltinStringCount; ++i)
    AddUtf16({plat::kBuiltinStrings[i].text, plat::kBuiltinStrings[i].length}, characters);
  for (size_t i = 0; i < plat::kBuiltinResourceCount; ++i) {
    const plat::BuiltinResource& r = plat::kBuiltinResources[i];
    if (!IsTextResource(r.type)) continue;
    AddUtf8({reinterpret_cast<const char*>(r.data), r.size}, characters);
    if (std::string_view(r.type) != "DIALOG") continue;
    // A dialog draws in a normal and a bold font of its own cell.
    if (auto t = plat::detail::LoadDialogTemplate(r.id)) {
      const int cell = std::max(9, plat::detail::DialogUnitsToPixels(t->pointSize, screenWidth));
      cells.insert({cell, false});
      cells.insert({cell, true});
    }
  }
  characters.erase(0);
  const std::vector<char32_t> sorted(characters.begin(), characters.end());

  std::vector<plat::detail::BakedFace> faces;
  for (const auto& [cell, bold] : cells) {
    const plat::FontRequest request{u"Tahoma", cell, bold ? 700 : 400, false};
    plat::freetype::Font* font = plat::freetype::CreateFont(request);
    if (!font) {
      std::fprintf(stderr, "glyphbake: cannot open the face for %d%s\n", cell, bold ? " bold" : "");
      return 1;
    }
    faces.push_back(plat::freetype::BakeFont(font, request, sorted));
    plat::freetype::DeleteFont(font);
  }
  const std::vector<uint8_t> bytes = plat::detail::EncodeBakedGlyphs(faces);
  const std::string temporary = out + ".tmp";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file || std::rename(temporary.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "glyphbake: cannot write %s\n", out.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  std::printf("glyphbake: %zu faces, %zu characters, %zu bytes\n", faces.size(), sorted.size(), bytes.size());
  return 0;
}
