// po/rooms.txt: the room each drawn text has on the screen, which the template states for the
// translators and the fit test measures every language against.
//
// A line is `PATTERN | PIXELS | FONT [| lines N] [| after CONTEXT]`: the contexts the pattern
// names (as a shell pattern: * matches any run of characters), the widest a line of the text may be, the font it is
// drawn in ("normal 14" or "bold 14": weight and cell height), how many lines it may wrap to
// (1 when not said), and the text drawn before it on the same line, whose width it shares.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace i18n {

struct Room {
  std::string pattern;
  int pixels = 0;
  bool bold = false;
  int cellHeight = 14;
  int lines = 1;
  std::string after;  // a context, or empty
};

std::vector<Room> ReadRooms(const std::string& path);  // throws Failure naming the line
// The first room whose pattern names the context.
std::optional<Room> RoomFor(const std::vector<Room>& rooms, const std::string& context);
// "DejaVu Sans Condensed Bold 10": the face the platform opens for the room's font.
std::string FaceName(const Room& room);
// The translators' comment: "at most N pixels wide in FACE", and the rest of what the room says.
std::string RoomComment(const Room& room);

}  // namespace i18n
