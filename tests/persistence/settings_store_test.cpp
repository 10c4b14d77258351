// The settings file: readable, written atomically, and a damaged one kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "framework/kl_app.h"
#include "persistence/preferences.h"
#include "platform/internal/registry_file.h"
#include "platform/plat_notices.h"
#include "platform/plat_registry.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::ReadWholeFile;
using velbrin::test::TempDir;

TEST(SettingsStore, TheFileIsReadable) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  uint8_t record[3] = {0x0a, 0x00, 0xff};
  ASSERT_EQ(KLWritePreferences(0x4B4C, 0, record, 3, 0), 0);
  // The file is read while the platform is still running: outside a batch a write reaches the disk
  // before it returns.
  const std::string text = ReadWholeFile(dir.File("config/settings.txt"));
  EXPECT_NE(text.find("[Software\\Tarnquill\\Velbrin]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"KL-unsaved#0\" = hex:0a00ff"), std::string::npos) << text;
}

TEST(SettingsStore, FormatAndParseAgree) {
  plat::detail::StoreKeys keys;
  keys["Software\\A"]["bin"] = {plat::REG_BINARY, {1, 2, 255}};
  keys["Software\\A"]["empty"] = {plat::REG_BINARY, {}};
  // String values are held as UTF-16 with the low byte first: J, then 0xE9, then a two-byte
  // terminator. The quotes in the value's name check that names are escaped when written and
  // restored when parsed.
  keys["ControlPanel\\Owner"]["Name \"x\""] = {plat::REG_SZ, {'J', 0, 0xE9, 0, 0, 0}};
  int line = 0;
  const auto back = plat::detail::ParseStore(plat::detail::FormatStore(keys), &line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at("Software\\A").at("bin").data, keys["Software\\A"]["bin"].data);
  // at() throws if the value is missing, so this also checks that an empty value is kept and not
  // dropped.
  EXPECT_TRUE(back->at("Software\\A").at("empty").data.empty());
  EXPECT_EQ(back->at("ControlPanel\\Owner").at("Name \"x\"").data, keys["ControlPanel\\Owner"]["Name \"x\""].data);
}

TEST(SettingsStore, ADamagedFileIsKeptAsideAndDefaultsUsed) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  // Three hex digits cannot form whole bytes, and this is what makes the file damaged.
  const std::string damaged = "[Software\\Tarnquill\\Velbrin]\n\"KL-saved#0\" = hex:0a0\n";
  std::ofstream(dir.File("config/settings.txt")) << damaged;
  // Capturing has to begin before the platform is built, since the settings file is read and the
  // warning printed during its start.
  testing::internal::CaptureStderr();
  {
    HeadlessPlatform platform(dir);
    velbrin::test::UseApplicationKeys();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("damaged"), std::string::npos);
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1);
    uint8_t buffer[196];
    EXPECT_EQ(KLReadPreferences(0x4B4C, 1, buffer, 196, 0), -1);
    uint8_t fresh[2] = {1, 2};
    ASSERT_EQ(KLWritePreferences(0x4B4C, 1, fresh, 2, 0), 0);
  }
  // The damaged text is still there, under another name; the new store beside it.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("config"))) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 can match just at the start of the name, so this is a prefix test.
    // What follows the prefix is left open.
    if (name.rfind("settings.txt.damaged-", 0) == 0) {
      ++kept;
      EXPECT_EQ(ReadWholeFile(entry.path().string()), damaged);
    }
  }
  EXPECT_EQ(kept, 1);
  EXPECT_NE(ReadWholeFile(dir.File("config/settings.txt")).find("hex:0102"), std::string::npos);
}

TEST(SettingsStore, MachineRootAnswersTheDirectories) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  plat::RegKey key = 0;
  ASSERT_EQ(plat::RegOpenKey(plat::RegRoot::LocalMachine, u"Software\\Apps\\Tarnquill Velbrin", &key), 0);
  uint8_t buffer[1024];
  uint32_t size = sizeof buffer;
  uint32_t type = 0;
  ASSERT_EQ(plat::RegQueryValue(key, u"SaveDir", &type, buffer, &size), 0);
  EXPECT_EQ(type, plat::REG_SZ);
  // The size is in bytes and includes the terminator, two bytes for each character of the path.
  EXPECT_EQ(size, (dir.File("data").size() + 1) * 2);
  // size is both input and output: it goes in as the room in the buffer and comes back as the
  // length of the value. It has to be set again before a query that needs the whole buffer.
  size = sizeof buffer;
  EXPECT_EQ(plat::RegQueryValue(key, u"InstallDir", &type, buffer, &size), 0);
  // Four bytes have room for one character and the terminator, too little for the path, so the
  // query reports ERROR_MORE_DATA.
  size = 4;
  EXPECT_EQ(plat::RegQueryValue(key, u"SaveDir", &type, buffer, &size), plat::ERROR_MORE_DATA);
  EXPECT_EQ(plat::RegQueryValue(key, u"Other", &type, buffer, &size), plat::ERROR_FILE_NOT_FOUND);
  // Values under the machine root come from the platform's directories, and setting one is
  // refused.
  EXPECT_NE(plat::RegSetValue(key, u"SaveDir", plat::REG_SZ, buffer, 2), 0);
  plat::RegCloseKey(key);
}

// The names of the kept-aside copies in a settings directory.
std::vector<std::string> KeptAside(const TempDir& dir) {
  std::vector<std::string> kept;
  // The iterator throws if the config directory does not exist, so callers make sure that it does.
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("config"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("settings.txt.damaged-", 0) == 0) kept.push_back(entry.path().string());
  }
  return kept;
}

// A store written by the program: the framework's two records and a string.
std::string WrittenStore() {
  plat::detail::StoreKeys keys;
  // The lengths 12 and 196 are those the two records must have; a stored value of another length
  // counts as damage. The cases below also search for these value names, so a change here has to
  // be made there too.
  keys["Software\\Tarnquill\\Velbrin"]["KL-unsaved#0"] = {plat::REG_BINARY, std::vector<uint8_t>(12, 0x11)};
  keys["Software\\Tarnquill\\Velbrin"]["KL-saved#0"] = {plat::REG_BINARY, std::vector<uint8_t>(196, 0x22)};
  keys["ControlPanel\\Owner"]["Name"] = {plat::REG_SZ, {'J', 0, 'o', 0, 0, 0}};
  return plat::detail::FormatStore(keys);
}

struct DamageCase {
  const char* name;
  std::function<std::string(const std::string&)> damage;  // the written text, damaged
};

class DamagedStoreFile : public testing::TestWithParam<DamageCase> {};

// However the file is damaged, it is seen: kept aside byte for byte, defaults used, one line.
TEST_P(DamagedStoreFile, IsKeptAsideAndNotOverwritten) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  const std::string damaged = GetParam().damage(WrittenStore());
  // Binary mode keeps the bytes exactly as the damage function left them, which the comparison
  // with the kept copy depends on.
  std::ofstream(dir.File("config/settings.txt"), std::ios::binary) << damaged;
  testing::internal::CaptureStderr();
  {
    HeadlessPlatform platform(dir);
    velbrin::test::UseApplicationKeys();
    uint8_t settings[196];
    EXPECT_EQ(KLReadPreferences(0x4B4C, 1, settings, 196, 0), -1);
    uint8_t fresh[2] = {1, 2};
    ASSERT_EQ(KLWritePreferences(0x4B4C, 1, fresh, 2, 0), 0);
  }
  // The capture ends after the platform is destroyed, so the count of one line covers the start,
  // the failed read, the write and the shutdown together.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("kept as"), std::string::npos) << said;
  const std::vector<std::string> kept = KeptAside(dir);
  ASSERT_EQ(kept.size(), 1u) << said;
  EXPECT_EQ(ReadWholeFile(kept[0]), damaged);
  EXPECT_NE(ReadWholeFile(dir.File("config/settings.txt")).find("hex:0102"), std::string::npos);
}

// Each case gets past some checks and has to be caught by another. A cut at a line end leaves
// valid lines, and a cut after 20 digits leaves ten whole bytes, so just the missing end shows. If
// a text searched for were no longer in the store, find would return npos and the edit would not
// be the one intended.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreFile,
    testing::Values(
        // Cut where a line ends: every line left is well formed, the end mark is gone.
        DamageCase{"CutAtALineEnd",
                   [](const std::string& text) { return text.substr(0, text.find("\"KL-unsaved#0\"")); }},
        // Cut inside the hex digits, leaving an even number of them.
        DamageCase{"CutInsideAValue",
                   [](const std::string& text) { return text.substr(0, text.find("hex:") + 4 + 20); }},
        DamageCase{"CutToTheFormatLine", [](const std::string& text) { return text.substr(0, 9); }},
        DamageCase{"SomethingAfterTheEnd", [](const std::string& text) { return text + "\"x\" = hex:00\n"; }},
        // A value whose length is not that of the record it holds.
        DamageCase{"ValueOfTheWrongLength",
                   [](const std::string& text) {
                     std::string edited = text;
                     // The text searched for is 19 characters long, so at is the first hex digit.
                     // Removing 8 digits takes away 4 bytes and leaves 192 of 196, still with
                     // valid digits and the end mark in place.
                     const size_t at = edited.find("\"KL-saved#0\" = hex:") + 19;
                     return edited.erase(at, 8);
                   }},
        DamageCase{"NotTextAtAll",
                   [](const std::string&) {
                     // The literal is split after \x7f because the E that follows is itself a hex
                     // digit and would be read as part of the escape. The length 7 counts the
                     // bytes of both pieces.
                     return std::string(
                         "\x7f"
                         "ELF\x02\x01\x01",
                         7);
                   }}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST(SettingsStore, AByteOrderMarkAndCrlfLineEndsFromAnEditorAreAccepted) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  std::string text = WrittenStore();
  // After the insertion the line end sits at at + 1, so the search goes on from at + 2. Starting
  // one earlier would find the same line end again and never finish.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
  std::ofstream(dir.File("config/settings.txt"), std::ios::binary) << "\xEF\xBB\xBF" << text;
  testing::internal::CaptureStderr();
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  uint8_t settings[196];
  ASSERT_EQ(KLReadPreferences(0x4B4C, 1, settings, 196, 0), 0);
  // The last byte is checked because a carriage return taken into the value would show at its end.
  EXPECT_EQ(settings[195], 0x22);
  EXPECT_TRUE(KeptAside(dir).empty());
}

TEST(SettingsStore, AFileWrittenBeforeTheEndMarkIsStillRead) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  // This text has no end mark and is still accepted, whereas a store from WrittenStore cut short
  // is not. The value has 24 digits, the 12 bytes that the read below asks for.
  std::ofstream(dir.File("config/settings.txt")) << "# Velbrin settings.\n\n[Software\\Tarnquill\\Velbrin]\n"
                                                    "\"KL-unsaved#0\" = hex:0a00ffff0000000000020000\n";
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  uint8_t runState[12];
  EXPECT_EQ(KLReadPreferences(0x4B4C, 0, runState, 12, 0), 0);
  EXPECT_TRUE(KeptAside(dir).empty());
}

TEST(SettingsStore, ADirectoryInPlaceOfTheFileIsMovedAsideAndSavesWork) {
  TempDir dir;
  // The inner directory makes the obstacle a non-empty one, which cannot simply be removed.
  // Finding it again under the kept name shows that the whole directory was renamed with its
  // contents.
  std::filesystem::create_directories(dir.File("config/settings.txt/inside"));
  testing::internal::CaptureStderr();
  {
    HeadlessPlatform platform(dir);
    velbrin::test::UseApplicationKeys();
    uint8_t record[2] = {5, 6};
    EXPECT_EQ(KLWritePreferences(0x4B4C, 1, record, 2, 0), 0);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("is a directory; kept as"), std::string::npos) << said;
  const std::vector<std::string> kept = KeptAside(dir);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(kept[0] + "/inside"));
  EXPECT_NE(ReadWholeFile(dir.File("config/settings.txt")).find("hex:0506"), std::string::npos);
}

// Runs body in a child process where the settings directory is the child's to read but not
// to write: the tests may run as root, who writes anywhere, so the child becomes nobody.
// The child's exit status says whether body's expectations held.
void RunWhereTheDirectoryIsNotWritable(const TempDir& dir, mode_t fileMode, const std::function<void()>& body) {
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(dir.File("config").c_str(), 0555);
  ::chmod(dir.File("config/settings.txt").c_str(), fileMode);
  // The child works on the same directory on disk but has its own copy of the test's memory.
  // Failures recorded there do not reach the parent, which is why they are passed back as an exit
  // status.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change before the user, because after setuid the process no longer has the
    // right to change its group. Status 3 separates a failure to become nobody from failed
    // expectations, which give 1.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    // body has to finish with its own objects destroyed, since _exit follows it and runs no
    // destructors. That also keeps the child from destroying its copies of the parent's objects,
    // such as the TempDir.
    body();
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  // The parent waits before it makes the directory writable again; otherwise the child could find
  // it writable halfway through.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(dir.File("config").c_str(), 0755);
  // A child ended by a signal has no exit status, so this is checked before WEXITSTATUS is used.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the expectations in the child failed (see its output)";
}

TEST(SettingsStore, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  const std::string damaged = "[Software\\Tarnquill\\Velbrin]\n\"KL-saved#0\" = hex:0a0\n";
  std::ofstream(dir.File("config/settings.txt")) << damaged;
  // Mode 0644 lets the child read the file and see that it is damaged, but a rename or a new file
  // needs write permission on the directory, which it lacks.
  RunWhereTheDirectoryIsNotWritable(dir, 0644, [&] {
    testing::internal::CaptureStderr();
    plat::Options options;
    HeadlessPlatform platform(dir, options);
    velbrin::test::UseApplicationKeys();
    uint8_t fresh[2] = {1, 2};
    // The write has to fail here: the damaged text has no copy elsewhere, so replacing the file
    // would lose it. The file is compared again in the parent afterwards.
    EXPECT_EQ(KLWritePreferences(0x4B4C, 1, fresh, 2, 0), -1);
    EXPECT_TRUE(plat::SaveFailing());
    const std::string said = testing::internal::GetCapturedStderr();
    // One line, which does not claim a copy that is not there.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot be kept aside"), std::string::npos) << said;
    EXPECT_EQ(said.find("; kept as "), std::string::npos) << said;
  });
  EXPECT_EQ(ReadWholeFile(dir.File("config/settings.txt")), damaged);
  EXPECT_TRUE(KeptAside(dir).empty());
}

TEST(SettingsStore, AnUnreadableFileIsKeptAside) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  const std::string stored = WrittenStore();
  std::ofstream(dir.File("config/settings.txt")) << stored;
  ::chmod(dir.File("config/settings.txt").c_str(), 0);
  ::chmod(dir.path().c_str(), 0755);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As nobody in a directory nobody may write in: only the file is closed to it.
    ::chmod(dir.File("config").c_str(), 0777);
    // The identity is given up after the config directory has been opened to everyone, because the
    // new user would not be allowed to change the mode of a directory it does not own.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    testing::internal::CaptureStderr();
    {
      HeadlessPlatform platform(dir);
      velbrin::test::UseApplicationKeys();
      uint8_t fresh[2] = {1, 2};
      // A rename needs write permission on the directory, not read permission on the file. So a
      // file that cannot be opened can still be moved aside, and the save then succeeds.
      EXPECT_EQ(KLWritePreferences(0x4B4C, 1, fresh, 2, 0), 0);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be read (Permission denied); kept as"), std::string::npos) << said;
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the expectations in the child failed (see its output)";
  const std::vector<std::string> kept = KeptAside(dir);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadWholeFile(kept[0]), stored);
}

// A failed save is said once, with the reason; the program's exit status follows whether
// the last save failed. A directory where the temporary must go makes any write fail.
TEST(SettingsStore, AFailedSaveIsSaidOnceUntilASaveWorksAgain) {
  TempDir dir;
  testing::internal::CaptureStderr();
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  // Saves go first to a temporary named after the settings file with .tmp- and the process number
  // added. The name has to match exactly, or the directory would not be in the way.
  const std::string blocker = dir.File("config/settings.txt.tmp-" + std::to_string(::getpid()));
  std::filesystem::create_directories(blocker);
  uint8_t record[2] = {1, 2};
  EXPECT_EQ(KLWritePreferences(0x4B4C, 1, record, 2, 0), -1);
  EXPECT_EQ(KLWritePreferences(0x4B4C, 1, record, 2, 0), -1);
  EXPECT_TRUE(plat::SaveFailing());
  const std::string said = testing::internal::GetCapturedStderr();
  // The whole output is compared, so a second message from the second failed write would make this
  // fail. The notice list below must also hold a single entry for the two failures.
  EXPECT_EQ(said,
            "velbrin: the settings could not be saved to " + dir.File("config/settings.txt") + ": Is a directory\n");
  const std::vector<plat::Notice> notices = plat::TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, plat::NoticeKind::SettingsNotSaved);
  // The blocking directory is empty, so remove can delete it. The next save then works and clears
  // the failing state.
  std::filesystem::remove(blocker);
  EXPECT_EQ(KLWritePreferences(0x4B4C, 1, record, 2, 0), 0);
  EXPECT_FALSE(plat::SaveFailing());
}

TEST(SettingsStore, AFailedGameSaveIsSaid) {
  TempDir dir;
  testing::internal::CaptureStderr();
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  // Game data files use the same naming for their temporary, in the data directory. SaveFailing
  // covers these saves as well as those of the settings.
  std::filesystem::create_directories(dir.File("data/ga-DATA.KDF.tmp-" + std::to_string(::getpid())));
  uint8_t record[8] = {};
  EXPECT_EQ(KLWriteDataFile(0x6761, record, 8), -1);
  EXPECT_TRUE(plat::SaveFailing());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the game could not be saved to " + dir.File("data/ga-DATA.KDF") + ": Is a directory"),
            std::string::npos)
      << said;
}

// Records written together reach the file in one replacement: until the batch ends the file
// holds neither new record, afterwards both.
TEST(SettingsStore, ABatchOfRecordsIsOneReplacement) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  // The first element is set and the rest are zero, so the two records appear in the file as
  // hex:aa and hex:bb followed by zeros.
  uint8_t first[12] = {0xAA}, second[196] = {0xBB};
  KLBeginPreferencesBatch();
  // Inside a batch a return of 0 does not mean that the record is on disk. The file is replaced in
  // KLEndPreferencesBatch, so its result is the one that tells whether the save worked.
  EXPECT_EQ(KLWritePreferences(0x4B4C, 0, first, 12, 0), 0);
  EXPECT_EQ(KLWritePreferences(0x4B4C, 1, second, 196, 0), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("config/settings.txt")).find("hex:aa"), std::string::npos);
  EXPECT_EQ(KLEndPreferencesBatch(), 0);
  const std::string text = ReadWholeFile(dir.File("config/settings.txt"));
  EXPECT_NE(text.find("\"KL-unsaved#0\" = hex:aa"), std::string::npos) << text;
  EXPECT_NE(text.find("\"KL-saved#0\" = hex:bb"), std::string::npos) << text;
}

TEST(SettingsStore, TemporariesOfDeadWritersAreRemovedAtStart) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  std::filesystem::create_directories(dir.File("data"));
  // A child that exits at once provides the number of a process that no longer exists. It has to
  // be waited for, because until then it remains in the process table and its number still counts
  // as in use.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string deadTemporary = dir.File("config/settings.txt.tmp-" + std::to_string(dead));
  const std::string deadGame = dir.File("data/ga-DATA.KDF.tmp-" + std::to_string(dead));
  // The parent of the test process is a running process other than this one, so its temporary may
  // belong to a save still under way and must be left alone.
  const std::string livingTemporary = dir.File("config/settings.txt.tmp-" + std::to_string(::getppid()));
  // What follows .tmp- here is not a process number, and the name is not one of the program's
  // files, so the cleanup must pass it by.
  const std::string notOurs = dir.File("config/notes.tmp-x");
  // The files have to exist before the platform is built, because the cleanup is part of its
  // start.
  for (const std::string& path : {deadTemporary, deadGame, livingTemporary, notOurs}) std::ofstream(path) << "x";
  HeadlessPlatform platform(dir);
  EXPECT_FALSE(std::filesystem::exists(deadTemporary));
  EXPECT_FALSE(std::filesystem::exists(deadGame));
  EXPECT_TRUE(std::filesystem::exists(livingTemporary));
  EXPECT_TRUE(std::filesystem::exists(notOurs));
}

TEST(SettingsStore, AnOnlyLookingStartMakesAndChangesNothing) {
  TempDir dir;
  plat::Options options;
  options.readOnly = true;
  // The directory does not exist, and a read-only start must succeed without creating it.
  options.configDir = dir.File("not-made");
  {
    HeadlessPlatform platform(dir, options);
    EXPECT_TRUE(platform.started());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("not-made")));
  std::filesystem::create_directories(dir.File("config"));
  std::ofstream(dir.File("config/settings.txt")) << "damaged\n";
  // With configDir empty the platform goes back to the config directory under dir, where the
  // damaged file has just been written.
  options.configDir.clear();
  testing::internal::CaptureStderr();
  {
    HeadlessPlatform platform(dir, options);
    // The damage is still noticed and reported, but a read-only start does not move the file
    // aside. SettingsFileUsable is how a caller learns of it.
    EXPECT_FALSE(plat::SettingsFileUsable());
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is damaged (line 1)"), std::string::npos);
  EXPECT_TRUE(KeptAside(dir).empty());
  EXPECT_EQ(ReadWholeFile(dir.File("config/settings.txt")), "damaged\n");
}

}  // namespace
