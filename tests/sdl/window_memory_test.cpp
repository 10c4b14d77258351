// What the window remembers: the first size made from --zoom, the memory and the display, and
// the memory's round trip through the settings store, damaged values kept aside.
#include "platform/sdl/window_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat_registry.h"
#include "tests/support/headless.h"

namespace velbrin::test {
namespace {

TEST(WindowMemory, FirstSizeFromTheZoomAskedTheMemoryOrTheDisplay) {
  struct Case {
    const char* name;
    // 0 leaves the choice to the memory and the display.
    int askedZoom;
    plat::WindowMemory memory;
    int usableW, usableH;
    int width, height, zoom;
    bool lowered;
  };
  const plat::WindowMemory none{};
  const plat::WindowMemory resized{4, 800, 1000, 176, 220, false};
  const plat::WindowMemory otherScreen{4, 800, 1000, 240, 320, false};
  // The 85 % share limits a first start only. On 1366x738 it allows 627 rows, so zoom 2 (440),
  // while the resized memory drops from 4 to 3 there, because 660 fits the full 738. An asked zoom
  // may fill the display too: 9 comes down to 5 (1100 of 1200 rows), the one case that reports a
  // lowered zoom.
  for (const Case& c : {
           // 85 % of 1200 is 1020: zoom 4 (880), not 5 (1100), though 5 would fit.
           Case{"first start, 1600x1200", 0, none, 1600, 1200, 704, 880, 4, false},
           Case{"first start, 1920x1050", 0, none, 1920, 1050, 704, 880, 4, false},
           Case{"first start, 1366x738", 0, none, 1366, 738, 352, 440, 2, false},
           Case{"first start, tiny display", 0, none, 300, 300, 176, 220, 1, false},
           Case{"first start, display unknown", 0, none, 0, 0, 528, 660, 3, false},
           Case{"resized, fits", 0, resized, 1600, 1200, 800, 1000, 4, false},
           Case{"resized, display smaller now", 0, resized, 1366, 738, 528, 660, 3, false},
           Case{"resized for another screen", 0, otherScreen, 1600, 1200, 704, 880, 4, false},
           Case{"--zoom wins", 2, resized, 1600, 1200, 352, 440, 2, false},
           Case{"--zoom too large", 9, none, 1600, 1200, 880, 1100, 5, true},
       }) {
    const plat::WindowPlan plan = plat::PlanWindow(c.askedZoom, false, c.memory, 176, 220, c.usableW, c.usableH);
    EXPECT_EQ(plan.width, c.width) << c.name;
    EXPECT_EQ(plan.height, c.height) << c.name;
    EXPECT_EQ(plan.zoom, c.zoom) << c.name;
    EXPECT_EQ(plan.zoomLowered, c.lowered) << c.name;
    EXPECT_FALSE(plan.fullscreen) << c.name;
  }
  // A remembered full screen holds even when --zoom picks the size, and the second argument asks
  // for it without any memory.
  plat::WindowMemory full = resized;
  full.fullscreen = true;
  EXPECT_TRUE(plat::PlanWindow(0, false, full, 176, 220, 1600, 1200).fullscreen);
  EXPECT_TRUE(plat::PlanWindow(2, false, full, 176, 220, 1600, 1200).fullscreen);
  EXPECT_TRUE(plat::PlanWindow(0, true, none, 176, 220, 1600, 1200).fullscreen);
}

TEST(WindowMemory, NotesTheWindowOutOfFullScreenOnly) {
  plat::WindowMemory memory;
  // The zoom noted is the largest whole one that fits: 700 / 176 gives 3 and 900 / 220 gives 4, so
  // 3.
  plat::NoteWindow(&memory, false, false, 700, 900, 176, 220);
  EXPECT_EQ(memory, (plat::WindowMemory{3, 700, 900, 176, 220, false}));
  plat::NoteWindow(&memory, true, false, 1920, 1080, 176, 220);  // full screen: the size stays
  EXPECT_EQ(memory, (plat::WindowMemory{3, 700, 900, 176, 220, true}));
  // Although the maximised size is ignored, the same call still clears the full screen flag.
  plat::NoteWindow(&memory, false, true, 1920, 1050, 176, 220);  // maximised: the size stays
  EXPECT_EQ(memory, (plat::WindowMemory{3, 700, 900, 176, 220, false}));
}

TEST(WindowMemory, StoredAndReadBackThroughTheSettingsFile) {
  TempDir dir;
  const plat::WindowMemory memory{4, 800, 1000, 176, 220, true};
  {
    // This platform ends with the block, so the last load goes through a fresh start on the same
    // directory.
    HeadlessPlatform platform(dir);
    ASSERT_TRUE(platform.started());
    EXPECT_EQ(plat::LoadWindowMemory(), plat::WindowMemory{});
    plat::StoreWindowMemory(memory);
  }
  const std::string text = ReadWholeFile(dir.File("config/settings.txt"));
  EXPECT_NE(text.find("[Window]\n\"fullscreen\" = \"1\"\n\"screen\" = \"176x220\"\n\"size\" = \"800x1000\"\n"
                      "\"zoom\" = \"4\"\n"),
            std::string::npos)
      << text;
  HeadlessPlatform platform(dir);
  EXPECT_EQ(plat::LoadWindowMemory(), memory);
}

TEST(WindowMemory, AValueThatCannotBeTheWindowsIsLeftOutAndTheFileKeptAside) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("config"));
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the platform starts.
  std::ofstream(dir.File("config/settings.txt"))
      << "format 2\n[Window]\n\"size\" = \"800x-3\"\n\"zoom\" = \"4\"\nend\n";
  HeadlessPlatform platform(dir);
  const plat::WindowMemory memory = plat::LoadWindowMemory();
  // One bad half discards the whole size, even the valid 800, while the zoom beside it is still
  // read.
  EXPECT_EQ(memory.width, 0);
  EXPECT_EQ(memory.zoom, 4);
  bool keptAside = false;
  // rfind from position 0 tests for a prefix, so whatever follows the dash is accepted.
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("config")))
    keptAside |= entry.path().filename().string().rfind("settings.txt.damaged-", 0) == 0;
  EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace velbrin::test
