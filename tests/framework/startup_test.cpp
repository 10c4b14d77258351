// Start-up and shut-down: the order of the steps, failing statuses and their alerts, the
// first run, and the framework's records across runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "persistence/preferences.h"
#include "platform/plat_alert.h"
#include "platform/plat_window.h"
#include "platform/utf.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::App;
using velbrin::test::CallCount;
using velbrin::test::HeadlessPlatform;
using velbrin::test::ResetTestApp;
using velbrin::test::TempDir;

// Keeps its own copy of the text, because the answerer is handed only a view.
struct ShownAlert {
  uint16_t id;
  std::u16string source;
};

// The directory lives as long as the test while the platform lives for one run, so calling
// RunProgram twice acts as a restart on the same stored records. Alerts add up over the runs until
// a test clears them.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestApp(); }
  void TearDown() override {
    // The answerer holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    plat::SetAlertAnswerer(nullptr);
    ResetTestApp();
  }

  // Runs the whole program once: entry, start-up, a closed window, shut-down.
  int RunProgram() {
    HeadlessPlatform platform(dir_);
    EXPECT_TRUE(platform.started());
    plat::SetAlertAnswerer([this](uint16_t id, std::u16string_view source, uint32_t) {
      alerts_.push_back({id, std::u16string(source)});
      return IDOK;
    });
    // Only a test without its own start gets this one. It posts the close that ends the message
    // loop, so a start set by a test must post one too, close the window or return a failing
    // status.
    if (!App().start) {
      App().start = [] {
        plat::PostMessage(KLGetMainWindow(), WM_CLOSE, 0, 0);
        return KLStatus{0};
      };
    }
    return KLMain(nullptr, nullptr, u"", 1);
  }

  TempDir dir_;
  std::vector<ShownAlert> alerts_;
};

// The window is painted once (AppRedraw) between the start and the close.
TEST_F(Startup, FirstRunDefaultsAndTheFlagStoredAtShutDown) {
  // The state is copied inside the start callback, since the run and its shut-down go on after
  // that and may change it.
  KLRunState seen{};
  App().start = [&seen] {
    seen = gKLRunState;
    plat::PostMessage(KLGetMainWindow(), WM_CLOSE, 0, 0);
    return KLStatus{0};
  };
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(seen.currentState, 512u);
  // Both halves of the pair are equal, so no state change is pending at the first start.
  EXPECT_EQ(seen.requestedState, 512u);
  EXPECT_EQ(seen.frameInterval, -1);
  EXPECT_EQ(seen.frameParameter, 10);
  EXPECT_EQ(CallCount("AppOnFirstRun"), 1);
  EXPECT_EQ(App().calls,
            (std::vector<std::string>{"AppConfigure", "AppOnFirstRun", "AppStart", "AppRedraw", "AppStop"}));

  // Clears the call log but not the directory, so the second run finds the flag that the first one
  // stored.
  ResetTestApp();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(CallCount("AppOnFirstRun"), 0);
  EXPECT_EQ(gKLSettings.firstRunDone, 1);
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(Startup, TheStatePairSurvivesARestart) {
  App().start = [] {
    // The two states differ on purpose: the restart must bring back a request still pending, not
    // just the current state.
    KLSetState(16);
    KLRequestState(32);
    KLStartFrameTimer(20);
    plat::PostMessage(KLGetMainWindow(), WM_CLOSE, 0, 0);
    return KLStatus{0};
  };
  RunProgram();
  KLRunState seen{};
  ResetTestApp();
  App().start = [&seen] {
    seen = gKLRunState;
    plat::PostMessage(KLGetMainWindow(), WM_CLOSE, 0, 0);
    return KLStatus{0};
  };
  RunProgram();
  EXPECT_EQ(seen.currentState, 16u);
  EXPECT_EQ(seen.requestedState, 32u);
  // The interval set by KLStartFrameTimer replaces the -1 of a first run.
  EXPECT_EQ(seen.frameInterval, 20);
}

TEST_F(Startup, AFailedFirstRunAbortsAndRunsAgainNextTime) {
  // A failing first run must not store its flag. The second run below proves it by calling
  // AppOnFirstRun again.
  App().onFirstRun = [] { return KLStatus{-9}; };
  // KLMain returns 0 even when start-up fails, so the alerts and the call log are what tell the
  // outcomes apart.
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(CallCount("AppStart"), 0);
  EXPECT_EQ(CallCount("AppStop"), 0);  // start-up never reached AppStart
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].id, 4007);
  EXPECT_NE(alerts_[0].source.find(u"|More memory required|"), std::u16string::npos);

  ResetTestApp();
  alerts_.clear();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(CallCount("AppOnFirstRun"), 1);
}

// All cases share one directory. Five statuses each show a single alert, while -17 and -16 end the
// program silently.
TEST_F(Startup, FailingStatusesAndTheirAlerts) {
  struct Case {
    KLStatus status;
    std::vector<uint16_t> alerts;
  };
  for (const Case& c : {Case{-2, {4005}}, Case{-9, {4007}}, Case{-5, {4006}}, Case{-7, {4009}}, Case{-10, {4008}},
                        Case{-17, {}}, Case{-16, {}}}) {
    ResetTestApp();
    alerts_.clear();
    // No close is posted here, so the failing status alone has to end the run.
    App().start = [&c] { return c.status; };
    EXPECT_EQ(RunProgram(), 0);
    std::vector<uint16_t> ids;
    for (const ShownAlert& a : alerts_) ids.push_back(a.id);
    EXPECT_EQ(ids, c.alerts) << "status " << c.status;
    // The game's stop runs even though its start failed; the engines stop after it.
    EXPECT_EQ(CallCount("AppStop"), 1) << "status " << c.status;
  }
}

TEST_F(Startup, ReportStatusAnswers) {
  // KLReportStatus is called without KLMain, so the test sets up the platform and the answerer
  // itself.
  HeadlessPlatform platform(dir_);
  plat::SetAlertAnswerer([this](uint16_t id, std::u16string_view source, uint32_t) {
    alerts_.push_back({id, std::u16string(source)});
    return IDOK;
  });
  // -5 answers 2, and the other statuses here answer 1. Only -5 and -9 show an alert, hence the
  // count of two below.
  EXPECT_EQ(KLReportStatus(-5), 2);
  EXPECT_EQ(KLReportStatus(-9), 1);
  EXPECT_EQ(KLReportStatus(-11), 1);
  EXPECT_EQ(KLReportStatus(-16), 1);
  ASSERT_EQ(alerts_.size(), 2u);
  EXPECT_NE(alerts_[0].source.find(u"|Application Error|"), std::u16string::npos);
  App().errorAlertMode = 0;
  // With the alert mode at 0, the same -5 answers 1 and the alert count stays at 2.
  EXPECT_EQ(KLReportStatus(-5), 1);
  EXPECT_EQ(alerts_.size(), 2u);
}

TEST_F(Startup, DeclinedStartClosesTheWindowSilently) {
  App().start = [] {
    // The window is closed from within the start, before the status is returned, so both the close
    // and the failed start lead to a stop.
    KLCloseMainWindow();
    return KLStatus{-11};
  };
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(alerts_.empty());
  EXPECT_EQ(CallCount("AppStop"), 1);  // once: the second stop on this path does nothing
}

// A player who starts from the desktop never sees stderr: what the store found is shown in
// the window, once, through the alerts.
TEST_F(Startup, DamagedSettingsAndAFailedSaveAreShownOnceAsAlerts) {
  // The stream does not create directories, so this one must exist first. The temporary stream
  // closes at the end of its statement, which puts the text on disk before the run.
  std::filesystem::create_directories(dir_.File("config"));
  std::ofstream(dir_.File("config/settings.txt")) << "not settings\n";
  // The capture spans both runs, and the line count at the end covers them together.
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunProgram(), 0);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0].id, 4050);
  const std::u16string path = plat::ToUtf16(dir_.File("config/settings.txt"));
  // The text is matched only up to the start of the suffix, so the rest of the kept file's name is
  // left open.
  EXPECT_NE(alerts_[0].source.find(u"|The settings file " + path + u" is damaged (line 1). It was kept as " + path +
                                   u".damaged-"),
            std::u16string::npos);

  // The framework's records and the close both fail to write: one alert says so.
  ResetTestApp();
  alerts_.clear();
  // A directory with the temporary file's name makes opening that file for writing fail. The
  // process id matches because the program runs inside the test process.
  std::filesystem::create_directories(dir_.File("config/settings.txt.tmp-" + std::to_string(::getpid())));
  EXPECT_EQ(RunProgram(), 0);
  std::vector<uint16_t> ids;
  for (const ShownAlert& a : alerts_) ids.push_back(a.id);
  // Two writes fail but a single 4052 is expected, so the second failure must not raise another
  // alert.
  EXPECT_EQ(ids, std::vector<uint16_t>{4052});
  const std::string said = testing::internal::GetCapturedStderr();
  // One line for the damaged file and one for the failed save, so stderr does not repeat itself
  // either.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

}  // namespace
