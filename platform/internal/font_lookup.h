// Where the text's faces come from: DejaVu Sans Condensed of a style, found the desktop's way.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace plat::detail {

// Opens the face of a style for FreeType. With VELBRIN_FONT_DIR set, only that folder's files
// are tried (DejaVuSansCondensed-Bold.ttf and its kind, then the plain DejaVuSans-Bold.ttf);
// otherwise fontconfig is asked for the family and style, and the folder the build names is
// the last resort. When the condensed face is not there, one line on stderr says once what
// stands in; when no face opens at all, one line says that. nullptr then.
FT_Face OpenTextFace(FT_Library library, bool bold, bool italic);

// The condensed face's full name for a style ("DejaVu Sans Condensed Bold"), as the lines say it.
std::string TextFaceName(bool bold, bool italic);

}  // namespace plat::detail
