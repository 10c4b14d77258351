// The settings file: readable, written atomically, and a damaged one kept aside.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/kl_app.h"
#include "framework/platform/plat_registry.h"
#include "framework/platform/internal/registry_file.h"
#include "persistence/preferences.h"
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
  const std::string text = ReadWholeFile(dir.File("config/settings.txt"));
  EXPECT_NE(text.find("[Software\\Tarnquill\\Velbrin]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"KL-unsaved#0\" = hex:0a00ff"), std::string::npos) << text;
}

TEST(SettingsStore, FormatAndParseAgree) {
  plat::detail::StoreKeys keys;
  keys["Software\\A"]["bin"] = {plat::REG_BINARY, {1, 2, 255}};
  keys["Software\\A"]["empty"] = {plat::REG_BINARY, {}};
  keys["ControlPanel\\Owner"]["Name \"x\""] = {plat::REG_SZ, {'J', 0, 0xE9, 0, 0, 0}};
  int line = 0;
  const auto back = plat::detail::ParseStore(plat::detail::FormatStore(keys), &line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at("Software\\A").at("bin").data, keys["Software\\A"]["bin"].data);
  EXPECT_TRUE(back->at("Software\\A").at("empty").data.empty());
  EXPECT_EQ(back->at("ControlPanel\\Owner").at("Name \"x\"").data, keys["ControlPanel\\Owner"]["Name \"x\""].data);
}

TEST(SettingsStore, ADamagedFileIsKeptAsideAndDefaultsUsed) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  const std::string damaged = "[Software\\Tarnquill\\Velbrin]\n\"KL-saved#0\" = hex:0a0\n";
  std::ofstream(dir.File("config/settings.txt")) << damaged;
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
  EXPECT_EQ(size, (dir.File("data").size() + 1) * 2);
  size = sizeof buffer;
  EXPECT_EQ(plat::RegQueryValue(key, u"InstallDir", &type, buffer, &size), 0);
  size = 4;
  EXPECT_EQ(plat::RegQueryValue(key, u"SaveDir", &type, buffer, &size), plat::ERROR_MORE_DATA);
  EXPECT_EQ(plat::RegQueryValue(key, u"Other", &type, buffer, &size), plat::ERROR_FILE_NOT_FOUND);
  EXPECT_NE(plat::RegSetValue(key, u"SaveDir", plat::REG_SZ, buffer, 2), 0);
  plat::RegCloseKey(key);
}

}  // namespace
