// The headless runner: time, input and alerts driven by a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "framework/kl_alert.h"
#include "framework/kl_app.h"
#include "framework/kl_dialog.h"
#include "framework/kl_highscore_entry.h"
#include "framework/kl_menubar.h"
#include "framework/kl_sound_settings.h"
#include "framework/kl_window.h"
#include "platform/plat_probes.h"
#include "platform/plat_window.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::App;
using velbrin::test::CallCount;
using velbrin::test::HeadlessPlatform;
using velbrin::test::ResetTestApp;
using velbrin::test::TempDir;

// App() is shared by the tests, so its callbacks and recorded calls are reset on both sides of
// each one.
class ScriptRunner : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestApp(); }
  void TearDown() override { ResetTestApp(); }

  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // platform opens it. The file name is fixed: a second call in the same test overwrites the first
  // script, and error messages start with "run.script:" and the script's line.
  plat::Options WithScript(const std::string& text) {
    const std::string path = dir_.File("run.script");
    std::ofstream(path) << text;
    plat::Options options;
    options.script = path;
    return options;
  }

  TempDir dir_;
};

TEST_F(ScriptRunner, WaitDeliversTheTimersThatFallDue) {
  HeadlessPlatform platform(dir_, WithScript("wait 100\n"));
  ASSERT_TRUE(platform.started());
  App().start = [] {
    // An interval of 1 means a frame every 10 ms, so 100 ms gives ten frames, the one due at tick
    // 100 included.
    KLStartFrameTimer(1);
    return KLStatus{0};
  };
  // Taken in the stop callback to show that closing adds no time after the last wait.
  uint32_t stoppedAt = 0;
  App().stop = [&stoppedAt] { stoppedAt = plat::GetTickCount(); };
  EXPECT_EQ(KLMain(nullptr, nullptr, u"", 1), 0);
  EXPECT_EQ(CallCount("AppFrame"), 10);
  EXPECT_EQ(CallCount("AppStop"), 1);  // the end of the script closes the program
  EXPECT_EQ(stoppedAt, 100u);
}

TEST_F(ScriptRunner, InputReachesTheCallbacks) {
  // A `tap` is only the press (1), `drag` is a move (2) and `release` the lift (0), so a script
  // must release what it taps. The character 5 arrives as its code, 53.
  HeadlessPlatform platform(dir_, WithScript("char 5\ntap 50 45\ndrag 60 46\nrelease 61 47\nkey LEFT\nsoft right\n"));
  std::vector<uint32_t> keys;
  App().handleEvent = [&keys](const KLMessage* m) {
    if (m->id == WM_KEYDOWN) keys.push_back(m->wParam);
    return 0;
  };
  KLMain(nullptr, nullptr, u"", 1);
  std::vector<std::string> input;
  for (const std::string& c : App().calls) {
    if (c.rfind("AppKeyEvent", 0) == 0 || c.rfind("AppPenEvent", 0) == 0) input.push_back(c);
  }
  // The title bar takes the top 20 rows of the device screen.
  EXPECT_EQ(input, (std::vector<std::string>{"AppKeyEvent 53", "AppPenEvent 1 50 25", "AppPenEvent 2 60 26",
                                             "AppPenEvent 0 61 27"}));
  // Only `key` and `soft` make WM_KEYDOWN; `char` does not appear here. The right soft key is
  // VK_F2.
  EXPECT_EQ(keys, (std::vector<uint32_t>{VK_LEFT, VK_F2}));
}

TEST_F(ScriptRunner, CrlfLineEndsReadAsPlainOnes) {
  // A carriage return left on "wait 10" would make the number unreadable, since the whole text
  // must be the number. "char #" shows that # starts a comment only at the beginning of a line; as
  // an argument it is the character 35.
  HeadlessPlatform platform(dir_, WithScript("char 5\r\n# note\r\nwait 10\r\nchar #\r\nkey LEFT\r\n"));
  ASSERT_TRUE(platform.started());
  KLMain(nullptr, nullptr, u"", 1);
  std::vector<std::string> keys;
  for (const std::string& c : App().calls) {
    if (c.rfind("AppKeyEvent", 0) == 0) keys.push_back(c);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"AppKeyEvent 53", "AppKeyEvent 35"}));
}

TEST_F(ScriptRunner, AlertsAreAnsweredAndRecorded) {
  const std::string shot = dir_.File("alert.png");
  HeadlessPlatform platform(dir_, WithScript("answer yes\nshot " + shot + "\nanswer cancel\n"));
  // The runner writes one line per alert to standard output: id, kind, title, text and buttons,
  // then the answer it took from the script.
  testing::internal::CaptureStdout();
  // Each alert uses up the next answer in the script: "yes" ends this one with 0, "cancel" the
  // next with 1.
  EXPECT_EQ(KLAlert(1000), 0);
  EXPECT_EQ(KLAlert(1003), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(
      out,
      "alert 1000 CONFIRMATION|Abandon Game|Do you want to abandon the current game?|YesNo -> yes\n"
      "alert 1003 CONFIRMATION|Start New Game|Starting a new game will abandon the current one.|OKCancel -> cancel\n");
  EXPECT_FALSE(velbrin::test::ReadWholeFile(shot).empty());
}

// The game's bars on the title, the name dialog on "Instructions" (1808) and the sound
// settings on theirs.
void StartWithBarsAndNameDialog(KLHighscoreNameEntry* entry) {
  plat::SetOwnerName(u"");
  App().start = [] {
    KLCreateMenuBars(3);
    KLShowMenuBar(7800);
    return KLStatus{0};
  };
  // The callback keeps the pointer, so the caller's entry must live until KLMain returns.
  App().menuCommand = [entry](uint16_t command) {
    if (command == 1854) KLShowSoundSettings(4008);
    if (command == 1808) KLRunDialog(6120, KLHighscoreNameProc, entry);
    // Reports 1 for the two commands handled here and 0 for the others.
    return command == 1854 || command == 1808 ? 1 : 0;
  };
}

TEST_F(ScriptRunner, PopupsAndDialogsAreDrivenAndDumped) {
  // The popup opens with 1854 highlighted and DOWN moves to 1811, which the first dump shows.
  // `menu` then chooses 1808 by its command, whatever is highlighted. Typing "ann" and one BACK
  // leaves "An": the edit box raises the first letter.
  HeadlessPlatform platform(dir_, WithScript("soft right\nkey DOWN\ndump\nmenu 1808\ntype ann\nkey BACK\ndump\n"
                                             "answer ok\ndump\n"));
  KLHighscoreNameEntry entry{};
  StartWithBarsAndNameDialog(&entry);
  testing::internal::CaptureStdout();
  KLMain(nullptr, nullptr, u"", 1);
  const std::string out = testing::internal::GetCapturedStdout();
  plat::ResetProbes();
  EXPECT_NE(out.find("popup=7800\npopup.highlight=1811\npopup.items=1854 Sound Settings,-,1811 View High Scores,"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("dialog=6120\ndialog.6120.title=New High Score\ndialog.6120.focus=101\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("dialog.6120.101.edit=An\n"), std::string::npos) << out;
  EXPECT_EQ(std::u16string(entry.name), u"An");  // `answer ok` pressed Done
  // The search starts at the last "requested=", so it covers only the end of the final dump; the
  // dump before it does list the open dialog.
  EXPECT_EQ(out.find("dialog=", out.rfind("requested=")), std::string::npos) << "the dialog is still open";
}

TEST_F(ScriptRunner, ClosingTheProgramCancelsAnOpenDialogFirst) {
  // The script ends with the dialog open: the close it makes must not wait in the dialog.
  HeadlessPlatform platform(dir_, WithScript("soft right\nmenu 1854\n"));
  KLHighscoreNameEntry entry{};
  StartWithBarsAndNameDialog(&entry);
  // Replaces the callback set by the helper, so that the dialog's result goes into the same list
  // as AppStop and their order can be compared.
  App().menuCommand = [](uint16_t command) {
    const int code = KLRunDialog(6340, KLSoundSettingsProc);
    App().calls.push_back("dialog " + std::to_string(command) + " ended " + std::to_string(code));
    return 1;
  };
  KLMain(nullptr, nullptr, u"", 1);
  plat::ResetProbes();
  const auto& calls = App().calls;
  // 2 is the value of IDCANCEL: the dialog ended as if cancelled.
  const auto ended = std::find(calls.begin(), calls.end(), "dialog 1854 ended 2");
  const auto stopped = std::find(calls.begin(), calls.end(), "AppStop");
  ASSERT_NE(ended, calls.end());
  ASSERT_NE(stopped, calls.end());
  // The dialog must return before the program stops, because its caller is still on the stack
  // until then.
  EXPECT_LT(ended - calls.begin(), stopped - calls.begin());
}

using ScriptRunnerDeathTest = ScriptRunner;

TEST_F(ScriptRunnerDeathTest, MenuAndTypeNameWhatIsMissing) {
  // In this style the test binary is run again for each death check, so everything a script needs
  // is set up inside the block.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  KLHighscoreNameEntry entry{};
  EXPECT_EXIT(
      {
        HeadlessPlatform platform(dir_, WithScript("soft right\nmenu 1815\n"));
        StartWithBarsAndNameDialog(&entry);
        KLMain(nullptr, nullptr, u"", 1);
      },
      testing::ExitedWithCode(1),
      "run.script:2: menu 1815: command 1815 is not in the open popup \\(it offers 1854 1811");
  EXPECT_EXIT(
      {
        HeadlessPlatform platform(dir_, WithScript("wait 10\ntype Ann\n"));
        StartWithBarsAndNameDialog(&entry);
        KLMain(nullptr, nullptr, u"", 1);
      },
      testing::ExitedWithCode(1), "run.script:2: type: no dialog with an edit box is open");
  // `answer cancel` presses a dialog's right soft key, and the sound settings opened by 1854 have
  // none.
  EXPECT_EXIT(
      {
        HeadlessPlatform platform(dir_, WithScript("soft right\nmenu 1854\nanswer cancel\n"));
        StartWithBarsAndNameDialog(&entry);
        KLMain(nullptr, nullptr, u"", 1);
      },
      testing::ExitedWithCode(1), "run.script:3: answer: dialog 6340 has no right soft key");
}

TEST_F(ScriptRunnerDeathTest, AnAlertWithoutAnAnswerStopsTheRun) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The first line is `wait 10`, which is no answer, so the run exits with code 1 and names the
  // alert instead of waiting forever.
  EXPECT_EXIT(
      {
        HeadlessPlatform platform(dir_, WithScript("wait 10\ndump\n"));
        KLAlert(4022);
      },
      testing::ExitedWithCode(1),
      "run.script:1: the alert is open and the script gives no answer: alert 4022 ERROR\\|Smartphone Version");
  // An answer must match one of the buttons the alert offers; "yes" is not replaced by the nearest
  // one.
  EXPECT_EXIT(
      {
        HeadlessPlatform platform(dir_, WithScript("answer yes\n"));
        KLAlert(1002);
      },
      testing::ExitedWithCode(1), "the answer 'yes' does not fit alert 1002");
}

}  // namespace
