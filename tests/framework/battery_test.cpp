// The title bar's battery: read from a power-supply folder (the machine's batteries only,
// their levels averaged), drawn as a gauge of its level, and no signal bars on a desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/internal/power_supply.h"
#include "platform/plat_probes.h"
#include "platform/plat_screen.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::TempDir;

// supply name -> attribute -> contents
using Folder = std::map<std::string, std::map<std::string, std::string>>;

void Write(const TempDir& dir, const Folder& folder) {
  for (const auto& [supply, attributes] : folder) {
    std::filesystem::create_directories(dir.File(supply));
    for (const auto& [name, value] : attributes) std::ofstream(dir.File(supply + "/" + name)) << value << "\n";
  }
}

struct BatteryCase {
  const char* name;
  Folder folder;
  bool present;
  int percent;
  bool charging;
};

class BatteryRead : public ::testing::TestWithParam<BatteryCase> {};

TEST_P(BatteryRead, FindsTheMachinesBatteries) {
  TempDir dir;
  Write(dir, GetParam().folder);
  const plat::BatteryState b = plat::detail::ReadBattery(dir.path());
  EXPECT_EQ(b.present, GetParam().present);
  if (!b.present) return;
  EXPECT_EQ(b.percent, GetParam().percent);
  EXPECT_EQ(b.charging, GetParam().charging);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BatteryRead,
    ::testing::Values(BatteryCase{"NoneOnMains", {{"AC", {{"type", "Mains"}, {"online", "1"}}}}, false, 0, false},
                      BatteryCase{"Capacity",
                                  {{"AC", {{"type", "Mains"}}},
                                   {"BAT0", {{"type", "Battery"}, {"capacity", "64"}, {"status", "Charging"}}}},
                                  true,
                                  64,
                                  true},
                      BatteryCase{"EnergyWithoutCapacity",
                                  {{"BAT0", {{"type", "Battery"}, {"energy_now", "15000"}, {"energy_full", "60000"}}}},
                                  true,
                                  25,
                                  false},
                      BatteryCase{"TwoBatteriesAveraged",
                                  {{"BAT0", {{"type", "Battery"}, {"capacity", "80"}, {"status", "Discharging"}}},
                                   {"BAT1", {{"type", "Battery"}, {"capacity", "40"}, {"status", "Full"}}}},
                                  true,
                                  60,
                                  false},
                      // A wireless mouse's battery, a pulled-out one, and one whose level is not a number.
                      BatteryCase{"DevicesAndAbsentOnesLeftOut",
                                  {{"hid-mouse", {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "5"}}},
                                   {"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "50"}}},
                                   {"BAT1", {{"type", "Battery"}, {"capacity", "lots"}}}},
                                  false,
                                  0,
                                  false},
                      BatteryCase{"EmptyFolder", {}, false, 0, false}),
    [](const ::testing::TestParamInfo<BatteryCase>& c) { return std::string(c.param.name); });

TEST(BatteryRead, AMissingFolderIsNoBattery) {
  EXPECT_FALSE(plat::detail::ReadBattery("/nonexistent/power_supply").present);
  EXPECT_FALSE(plat::detail::ReadBattery("").present);
}

// How many pixels of the title bar's right end, where the signal and the battery are, are of
// the given colour.
int CountInTitleBar(const plat::PixelStore& screen, uint16_t colour, int fromX) {
  int n = 0;
  for (int y = 0; y < 19; ++y) {
    for (int x = fromX; x < screen.width(); ++x) n += screen.row(y)[x] == colour;
  }
  return n;
}

TEST(TitleBarBattery, ShowsTheLevelAndNoSignal) {
  TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  const uint16_t white = plat::Rgb565(255, 255, 255), green = plat::Rgb565(120, 230, 120);
  // A scripted run reads no battery of the machine it runs on: no gauge, and never signal bars.
  plat::PixelStore screen = plat::ComposeDeviceScreen();
  EXPECT_EQ(CountInTitleBar(screen, white, 120), 0);
  for (const auto& [percent, columns] : {std::pair{"100", 10}, std::pair{"50", 5}, std::pair{"20", 2}}) {
    TempDir folder;
    Write(folder, {{"BAT0", {{"type", "Battery"}, {"capacity", percent}}}});
    plat::SetPowerSupplyFolder(folder.path());
    screen = plat::ComposeDeviceScreen();
    EXPECT_EQ(CountInTitleBar(screen, green, 120), columns * 4) << percent;
    EXPECT_GT(CountInTitleBar(screen, white, 120), 0) << percent;
  }
  plat::ResetProbes();
}

}  // namespace
