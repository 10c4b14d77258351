// The build's reading of the catalogues: what a .po file gives, and what a language changes in
// a resource file, text by text, English standing wherever a translation is missing.
#include "tools/i18n/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/headless.h"
#include "tools/i18n/messages.h"

namespace {

using velbrin::test::TempDir;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. An existing file of that name is overwritten, which lets a loop use one
// name again and again.
std::string Write(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.File(name);
  std::ofstream(path) << text;
  return path;
}

TEST(Catalogue, KeepsOnlyFinishedTranslations) {
  TempDir dir;
  const std::string po =
      Write(dir, "xx.po",
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
            "#. a translator's note\nmsgctxt \"a.txt 1\"\nmsgid \"One\"\nmsgstr \"Eins\"\n\n"
            "msgctxt \"a.txt 2\"\nmsgid \"Two\"\nmsgstr \"\"\n\n"
            "#, fuzzy\nmsgctxt \"a.txt 3\"\nmsgid \"Three\"\nmsgstr \"Drei?\"\n\n"
            "msgctxt \"a.txt 4\"\nmsgid \"Four\\nlines\"\nmsgstr \"\"\n\"Vier \\\"\"\n\"Zeilen\\n\\\\\"\n\n"
            "msgid \"Desktop\"\nmsgstr \"Arbeitsfläche\"\n");
  const i18n::Catalogue c = i18n::ReadCatalogue(po);
  // The language comes from the file's name without its extension, not from the header entry.
  EXPECT_EQ(c.language, "xx");
  ASSERT_NE(i18n::Translation(c, "a.txt 1"), nullptr);
  EXPECT_EQ(*i18n::Translation(c, "a.txt 1"), "Eins");
  EXPECT_EQ(i18n::Translation(c, "a.txt 2"), nullptr);  // untranslated
  EXPECT_EQ(i18n::Translation(c, "a.txt 3"), nullptr);  // fuzzy
  ASSERT_NE(i18n::Translation(c, "a.txt 4"), nullptr);
  // The quoted lines after msgstr are joined with nothing between them, then the escapes are
  // resolved: an empty piece, one ending in a quote mark, and one ending in a newline and a
  // backslash.
  EXPECT_EQ(*i18n::Translation(c, "a.txt 4"), "Vier \"Zeilen\n\\");
  // An entry without msgctxt has no context to be found by, so it is looked up by its English
  // text.
  EXPECT_EQ(c.byText.at("Desktop"), "Arbeitsfläche");
}

TEST(Catalogue, AMalformedFileNamesItsLine) {
  TempDir dir;
  const struct {
    const char* text;
    const char* says;
  } kCases[] = {{"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n", ":4: message 'a' given twice"},
                {"msgid \"a\nmsgstr \"b\"\n", ":1: expected a quoted string"},
                {"msgid \"a\"\nmsgstr \"b\\q\"\n", ":2: unknown escape"},
                {"msgctxt \"x\"\nmsgid \"a\"\n", "a message without msgstr"},
                {"hello\n", ":1: expected msgctxt, msgid, msgstr or a comment"}};
  for (const auto& c : kCases) {
    const std::string po = Write(dir, "bad.po", c.text);
    try {
      i18n::ReadCatalogue(po);
      // Reached only when the bad text was accepted without an exception. It records the failure
      // and lets the remaining cases run.
      ADD_FAILURE() << c.text << " was taken";
    } catch (const i18n::Failure& f) {
      EXPECT_NE(std::string(f.what()).find(c.says), std::string::npos) << f.what();
    }
  }
}

TEST(Localise, TranslatesTextByTextAndLeavesTheRestEnglish) {
  TempDir dir;
  const std::string res = Write(dir, "r.txt",
                                "[strings]\n10 \"Hello\"\n11 \"Untouched\"\n"
                                "12 \"CONFIRMATION|Quit|Really quit?|YesNo\"\n"
                                "[strings fixed]\n13 \"Name\"\n"
                                "[MENU 5]\n\"Open\" 100\nseparator\n\"Close\" 101\n"
                                "[DIALOG 7]\ntitle \"Box\"\nfont \"System\" 8\nstatic -1 1 2 3 4 \"Label\"\n"
                                "[DIALOG 8]\ntitle \"Other\"\n");
  const std::vector<i18n::Message> messages = i18n::ResourceMessages(res, "r.txt");
  std::vector<std::string> contexts;
  for (const auto& m : messages) contexts.push_back(m.context);
  // Only text meant for translation becomes a message, in file order. String 13 is in a fixed
  // section and gives none, nor do the separator and the font name. Alert 12 gives its title and
  // text but not its type or buttons. Menu items are known by their command number, and the
  // static, whose id is -1, by its position.
  EXPECT_EQ(contexts, (std::vector<std::string>{"r.txt 10", "r.txt 11", "r.txt 12 title", "r.txt 12 text",
                                                "r.txt MENU 5 100", "r.txt MENU 5 101", "r.txt DIALOG 7 title",
                                                "r.txt DIALOG 7 static at 1,2", "r.txt DIALOG 8 title"}));
  const std::string po = Write(dir, "xx.po",
                               "msgctxt \"r.txt 10\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n"
                               "msgctxt \"r.txt 12 title\"\nmsgid \"Quit\"\nmsgstr \"Ende\"\n"
                               "msgctxt \"r.txt MENU 5 101\"\nmsgid \"Close\"\nmsgstr \"Zu \\\"machen\\\"\"\n"
                               "msgctxt \"r.txt DIALOG 7 static at 1,2\"\nmsgid \"Label\"\nmsgstr \"Zwei\\nZeilen\"\n");
  const i18n::Localised l = i18n::LocaliseResources(res, "r.txt", i18n::ReadCatalogue(po));
  // Only strings with some translation are listed, so 11 and 13 are absent. An alert is put
  // together again whole: the title becomes Ende, while the text between its bars stays English.
  EXPECT_EQ(l.strings, (std::map<uint16_t, std::string>{{10, "Hallo"}, {12, "CONFIRMATION|Ende|Really quit?|YesNo"}}));
  ASSERT_EQ(l.sections.size(), 2u);  // dialog 8 has nothing translated: the English one stands
  // A section with one translated label is given complete, English lines included, because it
  // replaces the English section as a whole. Quote marks and newlines inside a translation are
  // escaped again, so that the result still reads as a resource file.
  EXPECT_EQ(l.sections.at({"MENU", 5}), "\"Open\" 100\nseparator\n\"Zu \\\"machen\\\"\" 101\n");
  EXPECT_EQ(l.sections.at({"DIALOG", 7}), "title \"Box\"\nfont \"System\" 8\nstatic -1 1 2 3 4 \"Zwei\\nZeilen\"\n");
}

}  // namespace
