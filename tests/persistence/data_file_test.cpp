// Data files in SaveDir: made with missing parents, read back, replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/kl_app.h"
#include "persistence/preferences.h"
#include "platform/plat_files.h"
#include "platform/plat_notices.h"
#include "platform/plat_registry.h"
#include "platform/utf.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::ReadWholeFile;
using velbrin::test::TempDir;

// Saves records with KLWriteDataFile and checks them through KLReadDataFile or as raw bytes on
// disk, which equal the record with nothing added. Directory creation and a write cut short are
// covered too. Each test builds its own temporary directory and HeadlessPlatform, and those that
// save records call UseApplicationKeys before the first write. The bytes of kGame, 0x67 and 0x61,
// are the "ga" that opens the file name.
constexpr uint16_t kGame = 0x6761;

TEST(DataFile, WrittenIntoASaveDirThatDoesNotExistYet) {
  TempDir dir;
  plat::Options options;
  options.dataDir = dir.File("deep/er/save");
  HeadlessPlatform platform(dir, options);
  velbrin::test::UseApplicationKeys();
  std::vector<uint8_t> record(1072);
  // The step of 13 is odd, so the pattern runs through 256 different values before repeating, and
  // a small shift in the data would show.
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 13);
  ASSERT_EQ(KLWriteDataFile(kGame, record.data(), 1072), 0);
  const std::string path = dir.File("deep/er/save/ga-DATA.KDF");
  EXPECT_EQ(ReadWholeFile(path), std::string(record.begin(), record.end()));
  std::vector<uint8_t> got(1072);
  ASSERT_EQ(KLReadDataFile(kGame, got.data(), 1072), 0);
  EXPECT_EQ(got, record);
  // Asking for more than the file holds fails.
  std::vector<uint8_t> more(2000);
  EXPECT_EQ(KLReadDataFile(kGame, more.data(), 2000), -1);
  EXPECT_EQ(KLReadDataFile(0x7878, got.data(), 1072), -1);
}

// A save directory of one character, relative to the current directory, is made and saved in.
TEST(DataFile, OneCharacterRelativeSaveDirIsMadeAndSavedIn) {
  TempDir dir;
  char* const before = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  plat::Options options;
  options.dataDir = "d";
  {
    // The inner block ends the platform while "d" still resolves inside the temporary directory;
    // the working directory is put back only afterwards.
    HeadlessPlatform platform(dir, options);
    velbrin::test::UseApplicationKeys();
    const uint8_t record[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(KLWriteDataFile(kGame, record, sizeof record), 0);
    EXPECT_EQ(ReadWholeFile(dir.File("d/ga-DATA.KDF")), std::string(record, record + sizeof record));
  }
  EXPECT_EQ(chdir(before), 0);
  std::free(before);
}

TEST(DataFile, CreateDirectoryPath) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  const std::u16string base = plat::ToUtf16(dir.path());
  // Backslashes separate the levels, and missing parents are made along the way.
  EXPECT_EQ(KLCreateDirectoryPath((base + u"\\a\\b\\c").c_str()), 0);
  struct stat st {};
  EXPECT_EQ(::stat((dir.path() + "/a/b/c").c_str(), &st), 0);
  EXPECT_EQ(KLCreateDirectoryPath((base + u"\\a\\b\\c").c_str()), -1);  // it exists already
  EXPECT_EQ(KLCreateDirectoryPath(u"x"), -1);
}

TEST(DataFile, ACrashBeforeTheRenameLeavesTheOldFile) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  velbrin::test::UseApplicationKeys();
  const std::vector<uint8_t> old(1072, 0x11);
  ASSERT_EQ(KLWriteDataFile(kGame, old.data(), 1072), 0);
  const std::string path = dir.File("data/ga-DATA.KDF");
  // A child process writes a new record and dies before closing the file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, which runs no destructors, so its copies of dir and platform
  // are not torn down while the parent still uses the same files.
  if (child == 0) {
    // This opens the real path with CreateAlways, yet the old 1072 bytes must survive the 500
    // written here because the file is never closed.
    plat::File* file = plat::OpenFile(plat::ToUtf16(path), plat::FileMode::CreateAlways);
    const std::vector<uint8_t> fresh(1072, 0x22);
    plat::WriteFile(file, fresh.data(), 500);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadWholeFile(path), std::string(old.begin(), old.end()));
  std::vector<uint8_t> got(1072);
  EXPECT_EQ(KLReadDataFile(kGame, got.data(), 1072), 0);
  EXPECT_EQ(got, old);
  // A finished write replaces it whole.
  const std::vector<uint8_t> fresh(1072, 0x33);
  // Succeeding here also shows that the abandoned write does not block a later one.
  ASSERT_EQ(KLWriteDataFile(kGame, fresh.data(), 1072), 0);
  EXPECT_EQ(ReadWholeFile(path), std::string(fresh.begin(), fresh.end()));
}

// A save directory whose name is not UTF-8 is saved in and read from under its own bytes.
TEST(DataFile, ASaveDirThatIsNotUtf8KeepsItsBytes) {
  TempDir dir;
  plat::Options options;
  options.dataDir = dir.File("dat\xff\xfe\xc3");
  HeadlessPlatform platform(dir, options);
  velbrin::test::UseApplicationKeys();
  const uint8_t record[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_EQ(KLWriteDataFile(kGame, record, sizeof record), 0);
  EXPECT_EQ(ReadWholeFile(options.dataDir + "/ga-DATA.KDF"), std::string(record, record + sizeof record));
  uint8_t got[12] = {};
  ASSERT_EQ(KLReadDataFile(kGame, got, sizeof got), 0);
  EXPECT_EQ(std::memcmp(got, record, sizeof got), 0);
}

// A save directory longer than a directory value may be: the save fails and says so, and
// nothing is written anywhere else, nor read from anywhere else.
TEST(DataFile, ASaveDirTooLongToNameIsAFailedSaveNotAnotherFolder) {
  TempDir dir;
  char* const before = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  plat::Options options;
  options.dataDir = dir.File(std::string(300, 'd'));
  testing::internal::CaptureStderr();
  {
    HeadlessPlatform platform(dir, options);
    velbrin::test::UseApplicationKeys();
    const uint8_t record[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(KLWriteDataFile(kGame, record, sizeof record), -1);
    EXPECT_TRUE(plat::SaveFailing());
    uint8_t got[12] = {};
    EXPECT_EQ(KLReadDataFile(kGame, got, sizeof got), -1);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the game could not be saved to " + options.dataDir + ": the folder's name is longer than"),
            std::string::npos)
      << said;
  struct stat st {};
  EXPECT_NE(::stat("ga-DATA.KDF", &st), 0);
  EXPECT_NE(::stat((plat::InstallDirectory() + "/ga-DATA.KDF").c_str(), &st), 0);
  EXPECT_EQ(chdir(before), 0);
  std::free(before);
}

}  // namespace
