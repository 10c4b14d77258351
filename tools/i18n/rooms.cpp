// The room table's reader and the comments it gives the template.
#include "tools/i18n/rooms.h"

#include <fnmatch.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/i18n/catalogue.h"

namespace i18n {
namespace {

// Turns the text of the room table into Room records, finds the record for a context and words its
// limits for translators. ReadRooms cuts each line at the bars and cleans the pieces with Trim,
// which gives an empty string for blank text. A malformed line throws, so the caller gets no
// partial table. RoomFor then searches the records in file order, and RoomComment takes the font's
// wording from FaceName.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

std::vector<Room> ReadRooms(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot open");
  std::vector<Room> rooms;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = path + ":" + std::to_string(n) + ": ";
    // The empty test must come first, since it guards the look at character 0. Skipped lines still
    // count in n, so errors name the true line.
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '|');) fields.push_back(Trim(f));
    // A trailing bar adds no field: "a | 90 |" gives two and is refused.
    if (fields.size() < 3) throw Failure(where + "expected PATTERN | PIXELS | FONT");
    Room r;
    r.pattern = fields[0];
    try {
      r.pixels = std::stoi(fields[1]);
    } catch (...) {
      throw Failure(where + "'" + fields[1] + "' is not a number of pixels");
    }
    std::istringstream font(fields[2]);
    std::string weight;
    font >> weight >> r.cellHeight;
    if ((weight != "normal" && weight != "bold") || r.cellHeight < 6 || r.pixels <= 0)
      throw Failure(where + "expected a font \"normal 14\" or \"bold 14\"");
    r.bold = weight == "bold";
    for (size_t i = 3; i < fields.size(); ++i) {
      std::istringstream words(fields[i]);
      std::string key;
      words >> key;
      if (key == "lines" && words >> r.lines && r.lines > 0) continue;
      if (key == "after") {
        // Taking the rest of the field keeps a context that contains spaces whole.
        std::getline(words, r.after);
        r.after = Trim(r.after);
        if (!r.after.empty()) continue;
      }
      throw Failure(where + "unknown field '" + fields[i] + "'");
    }
    rooms.push_back(r);
  }
  return rooms;
}

std::optional<Room> RoomFor(const std::vector<Room>& rooms, const std::string& context) {
  for (const Room& r : rooms) {
    // The first match wins, so a narrow pattern must stand above a broader one.
    if (fnmatch(r.pattern.c_str(), context.c_str(), 0) == 0) return r;
  }
  return std::nullopt;
}

// Rounds to the nearest whole point: a cell height of 16 gives 11.43, hence 11.
std::string FaceName(const Room& room) {
  // The platform opens a font of cell height h at 10/14 h points.
  const long points = std::lround(room.cellHeight * 10.0 / 14.0);
  return std::string("DejaVu Sans Condensed ") + (room.bold ? "Bold " : "") + std::to_string(points);
}

std::string RoomComment(const Room& room) {
  std::string out = "at most " + std::to_string(room.pixels) + " pixels wide in " + FaceName(room);
  if (room.lines > 1) out += ", on at most " + std::to_string(room.lines) + " lines (it wraps at spaces)";
  if (!room.after.empty()) out += ", together with the text of \"" + room.after + "\" before it";
  return out;
}

}  // namespace i18n
