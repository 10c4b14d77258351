// potgen: writes the template of the translators' catalogues (po/velbrin.pot) from the text
// resources, the art's words and the desktop files' messages (made by xgettext beforehand).
//
//   potgen --out FILE --rooms po/rooms.txt --words resources/art/words.txt [--extra FILE.pot] TEXT.txt...
//
// Every message of a text resource needs a room in the room table, so that the template tells
// the translator how wide it may be and the fit test measures it.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/i18n/catalogue.h"
#include "tools/i18n/messages.h"
#include "tools/i18n/rooms.h"

namespace {

using namespace i18n;

// Writes one message with an empty msgstr for the translator to fill. The comment must be a single
// line, since only its start gets the "#." mark; PoQuote keeps the context and text on one line
// each by escaping newlines.
void Entry(std::ostringstream& out, const std::string& comment, const Message& m) {
  out << "\n";
  if (!comment.empty()) out << "#. " << comment << "\n";
  out << "#: " << m.where << "\n";
  out << "msgctxt " << PoQuote(m.context) << "\n";
  out << "msgid " << PoQuote(m.text) << "\n";
  out << "msgstr \"\"\n";
}

// Builds the whole template in memory and writes it last, so a fault in a resource file, the room
// table or the words throws before anything on disk is touched.
int Run(const std::string& outPath, const std::string& roomsPath, const std::string& wordsPath,
        const std::string& extraPath, std::vector<std::string> texts) {
  const std::vector<Room> rooms = ReadRooms(roomsPath);
  std::ostringstream out;
  // The entry with the empty msgid is the header of a .po file. ReadCatalogue drops it because its
  // id is empty.
  out << "# The texts of Velbrin, the template of the catalogues po/LL.po.\n"
         "# Made by tools/i18n/potgen from resources/*.txt, resources/art/words.txt and the desktop\n"
         "# files; remake it with `cmake --build build --target velbrin-pot`, never by hand.\n"
         "msgid \"\"\n"
         "msgstr \"\"\n"
         "\"Project-Id-Version: velbrin\\n\"\n"
         "\"MIME-Version: 1.0\\n\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  // Makes the template independent of the order in which the files were named on the command line.
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> seen;
  for (const std::string& path : texts) {
    for (const Message& m : ResourceMessages(path, BaseName(path))) {
      // Contexts hold only the file's base name, so two files of the same name in different
      // folders can collide here, as can an id repeated within one file. A catalogue could not
      // tell such messages apart.
      if (std::find(seen.begin(), seen.end(), m.context) != seen.end())
        throw Failure(m.where + ": the context '" + m.context + "' is there twice");
      seen.push_back(m.context);
      const std::optional<Room> room = RoomFor(rooms, m.context);
      if (!room) throw Failure(m.where + ": " + roomsPath + " says nothing of '" + m.context + "'");
      Entry(out, RoomComment(*room), m);
    }
  }
  // Words of the art take no entry from the room table; they all get the same fixed comment.
  for (const Message& m : ArtWords(wordsPath))
    Entry(out,
          "a word of the art, set in a heavy face in its place (narrowed a little where it must); "
          "the build stops on a word too wide for its place and says by how many pixels",
          m);
  if (!extraPath.empty()) {
    std::ifstream extra(extraPath);
    if (!extra) throw Failure(extraPath + ": cannot open");
    // Copied as it stands after a blank line: its messages are neither parsed nor compared with
    // the contexts above.
    out << "\n" << std::string(std::istreambuf_iterator<char>(extra), std::istreambuf_iterator<char>());
  }
  // Written beside the target and then renamed over it, so that a failed write leaves the previous
  // template in place.
  const std::string tmp = outPath + ".tmp";
  {
    // The inner block closes the file before the rename, which puts the buffered text on disk
    // under the temporary name first. Binary mode keeps the newlines as they are.
    std::ofstream file(tmp, std::ios::binary);
    file << out.str();
    if (!file) throw Failure(tmp + ": cannot write");
  }
  if (std::rename(tmp.c_str(), outPath.c_str()) != 0) throw Failure(outPath + ": cannot write");
  return 0;
}

}  // namespace

// Returns 2 for a faulty command line and 1 when Run throws a Failure.
int main(int argc, char** argv) {
  std::string out, rooms, words, extra;
  std::vector<std::string> texts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Points at the variable an option fills, or is null for an argument that is no known option.
    // An option takes the next argument whatever it looks like, and a repeated option replaces its
    // earlier value.
    std::string* target = a == "--out"     ? &out
                          : a == "--rooms" ? &rooms
                          : a == "--words" ? &words
                          : a == "--extra" ? &extra
                                           : nullptr;
    if (target) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "potgen: %s needs a value\n", a.c_str());
        return 2;
      }
      *target = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "potgen: unknown option '%s'\n", a.c_str());
      return 2;
    } else {
      texts.push_back(a);
    }
  }
  // --extra may be left out, and so may the text files: the template then holds the header and the
  // art's words.
  if (out.empty() || rooms.empty() || words.empty()) {
    std::fprintf(stderr, "usage: potgen --out FILE --rooms FILE --words FILE [--extra FILE.pot] TEXT.txt...\n");
    return 2;
  }
  try {
    return Run(out, rooms, words, extra, texts);
  } catch (const Failure& f) {
    std::fprintf(stderr, "potgen: %s\n", f.what());
    return 1;
  }
}
