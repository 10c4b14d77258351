// Every text of the resources in every shipped language, measured with the program's own fonts
// against the room po/rooms.txt gives it where the game draws it: none may be cut or cross the
// screen's edge. English is measured too, so that a room that is too small shows at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/dialog_controls.h"
#include "platform/plat_text.h"
#include "platform/utf.h"
#include "tests/support/headless.h"
#include "tools/i18n/catalogue.h"
#include "tools/i18n/messages.h"
#include "tools/i18n/rooms.h"

namespace {

namespace fs = std::filesystem;
// Checks that interface texts fit on screen, with one test run per language. The language list
// comes from po/LINGUAS with English put in front, and each run gathers the resource messages,
// picks the translation or else the resource's own text, and looks up the room by the message's
// context. Fonts are made on demand and kept for the length of one run.
const std::string kSource = VELBRIN_SOURCE_DIR;

struct FontDeleter {
  void operator()(plat::Font* f) const { plat::DeleteFont(f); }
};

std::vector<std::string> Languages() {
  std::vector<std::string> out;
  std::ifstream in(kSource + "/po/LINGUAS");
  // Each remaining line is taken whole as a language code and becomes the name of a .po file, so
  // stray spaces would change the path.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

std::vector<i18n::Message> AllMessages() {
  std::vector<std::string> files;
  // The directory order is unspecified, so nothing below may depend on the order of the messages.
  for (const auto& e : fs::directory_iterator(kSource + "/resources"))
    if (e.path().extension() == ".txt" && e.path().filename() != "CMakeLists.txt") files.push_back(e.path().string());
  std::vector<i18n::Message> out;
  for (const std::string& f : files)
    for (i18n::Message& m : i18n::ResourceMessages(f, i18n::BaseName(f))) out.push_back(std::move(m));
  return out;
}

class TextFits : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { platform_ = std::make_unique<velbrin::test::HeadlessPlatform>(dir_); }
  const plat::Font* FontFor(const i18n::Room& room) {
    // Rooms with the same weight and cell height share one font, which the map owns; callers must
    // not free it.
    auto& f = fonts_[{room.bold, room.cellHeight}];
    if (!f) f.reset(plat::CreateFont({u"Tahoma", room.cellHeight, room.bold ? 700 : 400, false}));
    return f.get();
  }
  velbrin::test::TempDir dir_;
  std::unique_ptr<velbrin::test::HeadlessPlatform> platform_;
  // Declared last so that the fonts are destroyed first, while the platform still exists, and the
  // platform goes before its directory.
  std::map<std::pair<bool, int>, std::unique_ptr<plat::Font, FontDeleter>> fonts_;
};

TEST_P(TextFits, EveryTextFitsTheRoomItIsDrawnIn) {
  const std::string language = GetParam();
  i18n::Catalogue catalogue;
  if (language != "en") catalogue = i18n::ReadCatalogue(kSource + "/po/" + language + ".po");
  const std::vector<i18n::Room> rooms = i18n::ReadRooms(kSource + "/po/rooms.txt");
  const std::vector<i18n::Message> messages = AllMessages();
  // Filled completely before any measuring, because a room's "after" may name a message that comes
  // later in the list.
  std::map<std::string, std::string> texts;
  for (const i18n::Message& m : messages) {
    const std::string* t = i18n::Translation(catalogue, m.context);
    texts[m.context] = t ? *t : m.text;
  }
  int measured = 0;
  for (const i18n::Message& m : messages) {
    const std::optional<i18n::Room> room = i18n::RoomFor(rooms, m.context);
    ASSERT_TRUE(room) << "po/rooms.txt says nothing of " << m.context;
    const plat::Font* font = FontFor(*room);
    ASSERT_NE(font, nullptr);
    std::string text = texts[m.context];
    // This text continues another one on screen, so both are measured as one string, in the same
    // language.
    if (!room->after.empty()) {
      ASSERT_TRUE(texts.count(room->after)) << room->after << " is no text of the resources";
      text = texts[room->after] + text;
    }
    const std::u16string wide = plat::ToUtf16(text);
    const std::string where = language + ": " + m.context + " \"" + text + "\"";
    if (room->lines == 1) {
      EXPECT_EQ(wide.find(u'\n'), std::u16string::npos) << where << " must stay on one line";
      EXPECT_LE(plat::MeasureText(font, wide).width, room->pixels) << where;
    } else {
      const std::vector<std::u16string> lines = plat::detail::WrapLines(font, wide, room->pixels);
      std::string shown;
      for (const std::u16string& line : lines) shown += "\n  | " + plat::ToUtf8(line);
      EXPECT_LE(int(lines.size()), room->lines) << where << " wraps onto too many lines:" << shown;
      // The line count alone would let through a line that is wider than the room.
      for (const std::u16string& line : lines)
        EXPECT_LE(plat::MeasureText(font, line).width, room->pixels)
            << where << ": the line \"" << plat::ToUtf8(line) << "\"";
    }
    ++measured;
  }
  EXPECT_EQ(measured, int(messages.size()));
}

std::vector<std::string> AllLanguages() {
  std::vector<std::string> out{"en"};
  for (const std::string& l : Languages()) out.push_back(l);
  return out;
}

// The language code is used as the test name, and GoogleTest accepts only unique names of letters,
// digits and underscores: listing "en" in LINGUAS as well would clash.
INSTANTIATE_TEST_SUITE_P(Languages, TextFits, ::testing::ValuesIn(AllLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
