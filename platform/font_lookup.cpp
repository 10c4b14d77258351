// The text's faces, found the desktop's way: fontconfig is asked for DejaVu Sans Condensed by
// family and style, so the face is found wherever a distribution or a runtime keeps it; a
// folder of the player's own (VELBRIN_FONT_DIR) takes the lookup's place, and the folder the
// build names is the last resort.
#include "platform/internal/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#ifndef VELBRIN_FONT_DIR
#define VELBRIN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace plat::detail {
namespace {

constexpr const char* kFamily = "DejaVu Sans Condensed";
constexpr const char* kPlainFamily = "DejaVu Sans";

// What is missing is the machine's doing, not one font's: each of these is said once.
std::once_flag toldStandIn, toldNone;

void SayOnce(std::once_flag& flag, const std::string& line) {
  std::call_once(flag, [&] { std::fprintf(stderr, "velbrin: %s\n", line.c_str()); });
}

// A folder's files of a style: the condensed face, and the plain one that stands in for it.
struct FaceFiles {
  const char* wanted;
  const char* fallback;
};

FaceFiles FaceFilesFor(bool bold, bool italic) {
  if (bold && italic) return {"DejaVuSansCondensed-BoldOblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  if (bold) return {"DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Bold.ttf"};
  if (italic) return {"DejaVuSansCondensed-Oblique.ttf", "DejaVuSans-Oblique.ttf"};
  return {"DejaVuSansCondensed.ttf", "DejaVuSans.ttf"};
}

std::string Reason(const std::string& path) {
  return ::access(path.c_str(), R_OK) == 0 ? "not a usable font" : "no such file";
}

FT_Face OpenFromFolder(FT_Library library, const std::string& dir, bool bold, bool italic) {
  const FaceFiles files = FaceFilesFor(bold, italic);
  const std::string wanted = dir + "/" + files.wanted;
  FT_Face face = nullptr;
  if (FT_New_Face(library, wanted.c_str(), 0, &face) == 0) return face;
  const std::string fallback = dir + "/" + files.fallback;
  if (FT_New_Face(library, fallback.c_str(), 0, &face) == 0) {
    SayOnce(toldStandIn, "cannot open the font " + wanted + " (" + Reason(wanted) + "); using " + files.fallback +
                             " instead (fonts-dejavu-extra has it)");
    return face;
  }
  SayOnce(toldNone, "cannot open the font " + wanted + " (" + Reason(wanted) + ") nor " + fallback + " (" +
                        Reason(fallback) + "); text is not drawn");
  return nullptr;
}

// The face fontconfig offers for a style, and whether it is the condensed face asked for.
struct Offered {
  std::string file;
  int index = 0;
  std::string name;  // its family and style, as the line says it
  bool wanted = false;
};

bool HasFamily(FcPattern* pattern, const char* family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  }
  return false;
}

int IntegerOf(FcPattern* pattern, const char* object, int otherwise) {
  int value = otherwise;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

// The configuration is read once, with the fonts it lists, and released when the program
// ends (so that a leak checker sees all of fontconfig's memory given back).
bool FontconfigReady() {
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  return ready;
}

std::optional<Offered> AskFontconfig(bool bold, bool italic) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  if (!FontconfigReady()) return std::nullopt;
  FcConfig* config = nullptr;  // the current configuration, the one FcInit read
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  // The plain family comes second: of what a machine without the condensed face has, it is
  // the nearest; the configuration's own substitutes (sans-serif) follow it.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kPlainFamily));
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_CONDENSED);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return std::nullopt;
  Offered offered;
  offered.file = StringOf(found, FC_FILE);
  offered.index = IntegerOf(found, FC_INDEX, 0);
  offered.name = StringOf(found, FC_FAMILY);
  const std::string style = StringOf(found, FC_STYLE);
  if (!style.empty()) offered.name += " " + style;
  // The condensed face of the style asked for: its family (or DejaVu Sans at condensed width),
  // bold when bold was asked for, slanted when italic was.
  const bool condensed =
      HasFamily(found, kFamily) ||
      (HasFamily(found, kPlainFamily) && IntegerOf(found, FC_WIDTH, FC_WIDTH_NORMAL) == FC_WIDTH_CONDENSED);
  const bool weight = (IntegerOf(found, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD) == bold;
  const bool slant = (IntegerOf(found, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN) == italic;
  offered.wanted = condensed && weight && slant;
  FcPatternDestroy(found);
  if (offered.file.empty()) return std::nullopt;
  return offered;
}

}  // namespace

std::string TextFaceName(bool bold, bool italic) {
  std::string name = kFamily;
  if (bold) name += " Bold";
  if (italic) name += " Oblique";
  return name;
}

FT_Face OpenTextFace(FT_Library library, bool bold, bool italic) {
  const char* own = std::getenv("VELBRIN_FONT_DIR");
  if (own && *own) return OpenFromFolder(library, own, bold, italic);
  if (const std::optional<Offered> offered = AskFontconfig(bold, italic)) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, offered->file.c_str(), offered->index, &face) == 0) {
      if (!offered->wanted) {
        SayOnce(toldStandIn, "the font " + TextFaceName(bold, italic) +
                                 " is not installed (fonts-dejavu-extra has it); using " + offered->name + " (" +
                                 offered->file + ")");
      }
      return face;
    }
  }
  return OpenFromFolder(library, VELBRIN_FONT_DIR, bold, italic);
}

}  // namespace plat::detail
