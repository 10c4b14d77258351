// The language the program speaks: chosen from the command line and the locale the way gettext
// chooses, and the resources it then takes, falling back to English text by text.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/plat_language.h"
#include "platform/plat_resources.h"
#include "tests/support/headless.h"

namespace {

// Read takes only a variable's name, so the environment it answers from has to be kept outside it.
// A test sets this map before it asks for a language.
std::map<std::string, std::string> gEnvironment;
// Answers like getenv: null for a variable that is not set, an empty string for one set to
// nothing. The pointer is good until the map changes.
const char* Read(const char* name) {
  const auto it = gEnvironment.find(name);
  return it == gEnvironment.end() ? nullptr : it->second.c_str();
}

// One choice to make. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores. An empty request stands for no language option on the command
// line.
struct Choice {
  const char* name;
  const char* requested;
  std::map<std::string, std::string> environment;
  const char* expected;
};

class LanguageChoice : public ::testing::TestWithParam<Choice> {};

TEST_P(LanguageChoice, IsTheOneGettextWouldTake) {
  // The whole map is replaced, so no variable of an earlier case is left over.
  gEnvironment = GetParam().environment;
  EXPECT_EQ(plat::ChooseLanguage(GetParam().requested, Read), GetParam().expected);
}

// The option comes first, then the LANGUAGE list, then the first non-empty one of LC_ALL,
// LC_MESSAGES and LANG. The list counts only when that locale is set and is not C or POSIX. A name
// is tried with its territory and then without: de_AT gives de, but pt_PT finds neither pt_PT nor
// pt and ends at English, since pt_BR does not stand in for it. In sv:pl:de the unknown sv is
// passed over and pl taken.
const Choice kChoices[] = {
    {"nothing_set", "", {}, "en"},
    {"lang_with_codeset", "", {{"LANG", "de_DE.UTF-8"}}, "de"},
    {"territory_falls_back", "", {{"LANG", "de_AT.UTF-8"}}, "de"},
    {"modifier_dropped", "", {{"LANG", "fr_BE.UTF-8@euro"}}, "fr"},
    {"territory_kept", "", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
    {"portugal_has_no_catalogue", "", {{"LANG", "pt_PT.UTF-8"}}, "en"},
    {"unknown_language", "", {{"LANG", "sv_SE.UTF-8"}}, "en"},
    {"c_locale", "", {{"LANG", "C"}}, "en"},
    {"posix_locale", "", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, "en"},
    {"lc_all_first", "", {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "ru"},
    {"lc_messages_before_lang", "", {{"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "de_DE"}}, "it"},
    {"empty_lc_all_skipped", "", {{"LC_ALL", ""}, {"LANG", "nl_NL.UTF-8"}}, "nl"},
    {"language_list_in_order", "", {{"LANGUAGE", "sv:pl:de"}, {"LANG", "en_GB.UTF-8"}}, "pl"},
    {"language_list_none_known", "", {{"LANGUAGE", "sv:fi"}, {"LANG", "es_ES.UTF-8"}}, "es"},
    {"language_english_stops", "", {{"LANGUAGE", "en:de"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
    {"language_ignored_in_c", "", {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "en"},
    {"language_ignored_unset", "", {{"LANGUAGE", "de"}}, "en"},
    {"option_wins", "es", {{"LANGUAGE", "de"}, {"LANG", "fr_FR.UTF-8"}}, "es"},
    {"option_with_territory", "pt_BR", {}, "pt_BR"},
    {"option_territory_falls_back", "ru_UA", {{"LANG", "de_DE"}}, "ru"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LanguageChoice, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<Choice>& p) { return std::string(p.param.name); });

TEST(ShippedLanguages, AreEnglishAndEveryCatalogue) {
  EXPECT_EQ(plat::ShippedLanguages(),
            (std::vector<std::string>{"en", "de", "fr", "es", "it", "pt_BR", "nl", "pl", "ru"}));
  // A territory without a catalogue of its own counts as shipped when its language is.
  EXPECT_TRUE(plat::IsShippedLanguage("de_CH"));
  EXPECT_FALSE(plat::IsShippedLanguage("xx"));
  EXPECT_FALSE(plat::IsShippedLanguage(""));
}

class Resources : public ::testing::Test {
 protected:
  // The language is fixed when the platform is built, so a change of language needs a new
  // platform.
  void Start(const char* language) {
    plat::Options options;
    options.language = language;
    platform_.emplace(dir_, options);
  }
  // Declared before the platform so that it is destroyed after it: the directory is still there
  // while the platform shuts down.
  velbrin::test::TempDir dir_;
  std::optional<velbrin::test::HeadlessPlatform> platform_;
};

TEST_F(Resources, ComeInTheLanguageWithEnglishWhereItHasNone) {
  Start("de_AT");
  EXPECT_EQ(plat::CurrentLanguage(), "de");
  EXPECT_EQ(plat::LoadString(5093), u"Neu");
  EXPECT_EQ(plat::LoadString(5030), u"Dummerchen");
  // An alert: title and text translated, its type and buttons kept.
  EXPECT_EQ(plat::LoadString(1001), u"CONFIRMATION|Bestenliste löschen|Alle Bestenlisten löschen?|YesNo");
  // Texts no catalogue translates are the English ones.
  EXPECT_EQ(plat::LoadString(7422), u"Software\\Tarnquill\\Velbrin");
  EXPECT_EQ(plat::LoadString(900).substr(0, 10), u"5\nPellmark");
  // The planes with words are the language's own, the others the English ones.
  const auto germanSheet = plat::FindResource("BITMAP", 2000);
  const auto sharedAtoms = plat::FindResource("BITMAP", 2002);
  platform_.reset();
  Start("en");
  EXPECT_EQ(plat::LoadString(5093), u"New");
  EXPECT_NE(plat::FindResource("BITMAP", 2000).data(), germanSheet.data());
  EXPECT_EQ(plat::FindResource("BITMAP", 2002).data(), sharedAtoms.data());
  ASSERT_FALSE(germanSheet.empty());
}

TEST_F(Resources, MenusAndDialogsAreTranslatedLabelByLabel) {
  Start("fr");
  const auto menu = plat::FindResource("MENU", 7801);
  const std::string text(menu.begin(), menu.end());
  // The command number after the label must stay as it is, since only the label is translated.
  EXPECT_NE(text.find("\"Annuler le coup\" 1815"), std::string::npos) << text;
  EXPECT_NE(text.find("separator"), std::string::npos) << text;
  const auto dialog = plat::FindResource("DIALOG", 5065);
  const std::string form(dialog.begin(), dialog.end());
  EXPECT_NE(form.find("title \"Options\""), std::string::npos) << form;
  // The control's kind, id, position and size come through unchanged around the French label. The
  // list below, looked for without a label, must keep its numbers too.
  EXPECT_NE(form.find("check 5066 6 42 88 13 \"Effets sonores\""), std::string::npos) << form;
  EXPECT_NE(form.find("list 5067 6 19 88 15"), std::string::npos) << form;
}

}  // namespace
