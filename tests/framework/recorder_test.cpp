// The recorder writes a desktop session so that the runner replays it at the same ticks: input
// taken while the loop waited arrives with the wait's end, and a line taken between two
// messages (a stop signal's close) comes after the timers the loop had handled by then.
#include "platform/internal/recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "platform/plat_types.h"
#include "platform/plat_window.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::App;
using velbrin::test::HeadlessPlatform;
using velbrin::test::ResetTestApp;
using velbrin::test::TempDir;

// The script's lines after its opening ones (the comments and "recorded").
std::vector<std::string> Moments(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#' && line != "recorded") lines.push_back(line);
  }
  return lines;
}

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestApp(); }
  void TearDown() override { ResetTestApp(); }
  TempDir dir_;
};

TEST_F(Recorder, ALineTakenBetweenMessagesIsAMomentOfItsOwn) {
  HeadlessPlatform platform(dir_);
  ASSERT_TRUE(platform.started());
  const std::string path = dir_.File("session.txt");
  ASSERT_TRUE(plat::detail::StartRecording(path, false));
  using namespace plat::detail;
  // A late wake with a key: a lag, the key with it.
  RecordWaitBegins();
  RecordKey(VK_LEFT, true);
  RecordWait(0, 30, 20);
  // Between two messages, after that lag's timers: the lag is ended first.
  RecordKey(VK_RIGHT, true);
  // Two wakes on time, then a line between messages: the waits, then the line, no "wait 0".
  RecordWaitBegins();
  RecordWait(30, 40, 40);
  RecordWaitBegins();
  RecordWait(40, 50, 50);
  RecordKey(VK_UP, true);
  // A lag with nothing in it, then two lines between messages: one "wait 0" ends it.
  RecordWaitBegins();
  RecordWait(50, 75, 60);
  RecordKey(VK_DOWN, true);
  RecordKey(VK_DOWN, false);
  StopRecording();
  EXPECT_EQ(Moments(path),
            (std::vector<std::string>{"lag 30", "key LEFT down", "wait 0", "key RIGHT down", "wait 20", "key UP down",
                                      "lag 25", "wait 0", "key DOWN down", "key DOWN up"}));
}

// What the recorder relies on: the runner hands a lag's lines over before the timers that fell
// due in it, and after them once "wait 0" has ended it.
TEST_F(Recorder, WaitZeroLetsALagsTimersFireBeforeTheNextLine) {
  struct Case {
    const char* script;
    int framesAtTheKey;
  };
  for (const Case& c : {Case{"lag 25\nkey LEFT\n", 0}, Case{"lag 25\nwait 0\nkey LEFT\n", 1}}) {
    SCOPED_TRACE(c.script);
    ResetTestApp();
    const std::string path = dir_.File("run.script");
    std::ofstream(path) << c.script;
    plat::Options options;
    options.script = path;
    HeadlessPlatform platform(dir_, options);
    ASSERT_TRUE(platform.started());
    int frames = 0, framesAtTheKey = -1;
    App().start = [] {
      KLStartFrameTimer(1);  // a frame every 10 ms
      return KLStatus{0};
    };
    App().frame = [&frames] {
      ++frames;
      return KLStatus{0};
    };
    App().handleEvent = [&](const KLMessage* m) {
      if (m->id == WM_KEYDOWN && framesAtTheKey < 0) framesAtTheKey = frames;
      return 0;
    };
    KLMain(nullptr, nullptr, u"", 1);
    EXPECT_EQ(framesAtTheKey, c.framesAtTheKey);
  }
}

}  // namespace
