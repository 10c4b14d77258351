// artgen: draws the game's planes, their masks and the program icon from resources/art.
//
//   artgen --sources DIR --out DIR --icons DIR --display-font FILE --small-font FILE
//          --fallback-display-font FILE --words FILE [--catalogue LL=FILE.po]...
//
// writes plane-<id>.bmp and mask-<id>.bmp (the "BITMAP" resources), icon-<id>.txt (the
// "ICON" resource) into --out, and hicolor/<N>x<N>/apps/velbrin.png and
// hicolor/scalable/apps/velbrin.svg into --icons. The planes that carry words are drawn again
// for each catalogue's language, into --out/LL/; a word too wide for its place stops the run.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/artgen/art_sources.h"
#include "tools/artgen/bmp_file.h"
#include "tools/artgen/icon.h"
#include "tools/artgen/icon_text.h"
#include "tools/artgen/plane_layout.h"
#include "tools/artgen/planes.h"
#include "tools/artgen/words.h"

namespace {

using namespace artgen;

// Each entry of catalogues is still the raw LL=FILE.po argument; Run splits it, so a malformed one
// is reported as a Failure and not as a usage error.
struct Options {
  std::string sources, out, icons, displayFont, smallFont, fallbackFont, words;
  std::vector<std::string> catalogues;
};

// Decides which planes are drawn again for a named language. 2002 and 2006 are drawn only in the
// pass whose language is empty, so a plane that gains words must be added here or its translated
// files are never written.
bool HasWords(uint16_t plane) { return plane == 2000 || plane == 2001 || plane == 2003 || plane == 2004; }

// Turns the writer's false into a Failure, the one exception type that main catches.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!WriteFileAtomically(path, bytes)) throw Failure("cannot write " + path);
}

// The size is checked against the layout table before anything is written, so a mismatch leaves
// neither a plane nor a mask from this call. DrawAtoms, for example, fills 8 columns and 6 rows of
// 16 pixels, which gives the 128 x 96 that the table lists for 2002.
void WritePlane(const std::string& out, const PlaneLayout& layout, const Picture& picture) {
  if (picture.width != layout.width || picture.height != layout.height)
    throw Failure("plane " + std::to_string(layout.id) + " came out " + std::to_string(picture.width) + " x " +
                  std::to_string(picture.height));
  Write(out + "/plane-" + std::to_string(layout.id) + ".bmp", EncodeBmp(picture));
  // The mask comes from the same picture as the plane, so the two line up pixel for pixel.
  if (layout.maskId) Write(out + "/mask-" + std::to_string(layout.maskId) + ".bmp", EncodeMaskBmp(picture));
}

void WriteIcons(const Options& o) {
  const std::string svg = o.sources + "/icon.svg";
  const std::string resource = EncodeIconText(kIconResourceSize, RenderIcon(svg, kIconResourceSize));
  Write(o.out + "/icon-" + std::to_string(kIconResource) + ".txt",
        std::vector<uint8_t>(resource.begin(), resource.end()));
  namespace fs = std::filesystem;
  // With an error_code, create_directories reports a failure here instead of throwing
  // filesystem_error, which main does not catch.
  std::error_code error;
  for (const int size : kIconSizes) {
    const std::string n = std::to_string(size);
    const fs::path dir = fs::path(o.icons) / "hicolor" / (n + "x" + n) / "apps";
    fs::create_directories(dir, error);
    if (error) throw Failure("cannot make " + dir.string());
    const std::string path = (dir / "velbrin.png").string();
    // Every size is rendered from the SVG itself, not scaled from another bitmap.
    if (!WriteRgbaPng(path, size, RenderIcon(svg, size))) throw Failure("cannot write " + path);
  }
  const fs::path scalable = fs::path(o.icons) / "hicolor" / "scalable" / "apps";
  fs::create_directories(scalable, error);
  std::ifstream in(svg, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Write((scalable / "velbrin.svg").string(), text);
}

int Run(const Options& o) {
  const ArtSources art(o.sources);
  const Typeface display(o.displayFont, "fonts-league-spartan");
  const Typeface small(o.smallFont, "fonts-dejavu-extra");
  const Typeface fallback(o.fallbackFont, "fonts-roboto-unhinted");
  // English first, into --out; then each language's planes with words into --out/LL.
  std::vector<Words> languages{Words(o.words)};
  for (const std::string& c : o.catalogues) {
    // Splits at the first '=', so "de=po/de.po" gives "de" and "po/de.po", and any later '=' stays
    // in the path. An empty LL is refused because the loop below takes an empty language to mean
    // the base set.
    const size_t equals = c.find('=');
    if (equals == std::string::npos || equals == 0) throw Failure("'" + c + "' is not LL=FILE.po");
    languages.emplace_back(o.words, c.substr(0, equals), c.substr(equals + 1));
  }
  // A kit refers to art and words without owning them. The list is complete before this loop, so
  // no reallocation can move a Words that a kit points to.
  for (const Words& words : languages) {
    const ArtKit kit{art, {display, small, fallback}, words};
    const std::string out = words.language().empty() ? o.out : o.out + "/" + words.language();
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) throw Failure("cannot make " + out);
    for (const PlaneLayout& layout : kPlanes) {
      if (!words.language().empty() && !HasWords(layout.id)) continue;
      // A new row in kPlanes needs a case here as well, or the run stops at the default.
      switch (layout.id) {
        case 2000: WritePlane(out, layout, DrawSpriteSheet(kit)); break;
        case 2001: WritePlane(out, layout, DrawScorePlate(kit)); break;
        case 2002: WritePlane(out, layout, DrawAtoms(kit)); break;
        case 2003: WritePlane(out, layout, DrawTitle(kit)); break;
        case 2004: WritePlane(out, layout, DrawPlayfield(kit)); break;
        case 2006: WritePlane(out, layout, DrawBombIcons(kit)); break;
        default: throw Failure("no drawing for plane " + std::to_string(layout.id));
      }
    }
  }
  // The icons carry no language, so they are made once, after all the planes.
  WriteIcons(o);
  return 0;
}

}  // namespace

// Returns 2 for a bad command line, 1 for a Failure during the run and 0 on success.
int main(int argc, char** argv) {
  Options o;
  const char* const usage =
      "usage: artgen --sources DIR --out DIR --icons DIR --display-font FILE --small-font FILE\n"
      "              --fallback-display-font FILE --words FILE [--catalogue LL=FILE.po]...\n";
  // A landing place for the value of --catalogue, copied to the list after each use; repeating any
  // other option just overwrites its earlier value.
  std::string catalogue;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* target = a == "--sources"                 ? &o.sources
                          : a == "--out"                   ? &o.out
                          : a == "--icons"                 ? &o.icons
                          : a == "--display-font"          ? &o.displayFont
                          : a == "--small-font"            ? &o.smallFont
                          : a == "--fallback-display-font" ? &o.fallbackFont
                          : a == "--words"                 ? &o.words
                          : a == "--catalogue"             ? &catalogue
                                                           : nullptr;
    if (!target) {
      std::fprintf(stderr, "artgen: unknown option '%s'\n%s", a.c_str(), usage);
      return 2;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "artgen: %s needs a value\n", a.c_str());
      return 2;
    }
    *target = argv[++i];
    if (target == &catalogue) o.catalogues.push_back(catalogue);
  }
  // An option given an empty value counts as missing. Catalogues are left out of the test because
  // a run without translations is valid.
  if (o.sources.empty() || o.out.empty() || o.icons.empty() || o.displayFont.empty() || o.smallFont.empty() ||
      o.fallbackFont.empty() || o.words.empty()) {
    std::fprintf(stderr, "artgen: every option is needed\n%s", usage);
    return 2;
  }
  try {
    return Run(o);
  } catch (const artgen::Failure& f) {
    std::fprintf(stderr, "artgen: %s\n", f.what());
    return 1;
  }
}
