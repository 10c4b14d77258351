// The main window procedure: which callback each message reaches, default handling, pointer
// mapping, activation and the frame timer's pacing.
#include <gtest/gtest.h>

#include "framework/kl_alert.h"
#include "gfx/screen.h"
#include "platform/plat_alert.h"
#include "platform/plat_clock.h"
#include "platform/plat_window.h"
#include "tests/framework/main_window_fixture.h"

namespace {

using velbrin::test::App;
using velbrin::test::CallCount;
using velbrin::test::MainWindowTest;

using WindowProcTest = MainWindowTest;

// One row of the routing table: a message and what it must lead to.
struct Routing {
  uint32_t message;
  uint32_t wParam;
  int32_t lParam;
  const char* call;  // the callback reached, or "" for none
  bool postEvent;    // AppPostEvent sees it (not when default handling took it)
};

TEST_F(WindowProcTest, MessagesReachTheirCallbacks) {
  // Key codes appear in decimal: '5' is 53, and the hot key's low word 0x31 is 49. Pointer
  // positions are packed with x in the low word and y in the high word.
  const Routing cases[] = {
      {WM_CHAR, '5', 1, "AppKeyEvent 53", true},
      {WM_HOTKEY, 0x10031, 0, "AppKeyEvent 49", true},
      {WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(10, 20), "AppPenEvent 1 10 20", true},
      {WM_LBUTTONUP, 0, plat::MakeLong(11, 21), "AppPenEvent 0 11 21", true},
      {WM_MOUSEMOVE, MK_LBUTTON, plat::MakeLong(12, 22), "AppPenEvent 2 12 22", true},
      {WM_MOUSEMOVE, 0, plat::MakeLong(12, 22), "AppPenEvent 3 12 22", true},  // no button: a hover
      {WM_COMMAND, 1809, 0, "AppMenuCommand 1809", false},                     // not handled: default, no post
      {WM_KILLFOCUS, 0, 0, "", true},
      {WM_INITMENUPOPUP, 0, 0, "", true},
      {0x0400, 0, 0, "", false},  // anything else: default
  };
  for (const Routing& c : cases) {
    // Both logs are emptied for each row, so the counts below belong to this message alone.
    App().calls.clear();
    App().postedEvents.clear();
    EXPECT_EQ(Send(c.message, c.wParam, c.lParam), 0) << c.message;
    if (*c.call) {
      // The size is asserted before the first entry is read, since an empty log has none.
      ASSERT_EQ(App().calls.size(), 1u) << c.message;
      EXPECT_EQ(App().calls[0], c.call);
    } else {
      // The text after the check is evaluated only on failure, when the log is known to hold an
      // entry.
      EXPECT_TRUE(App().calls.empty()) << c.message << " reached " << App().calls[0];
    }
    EXPECT_EQ(App().postedEvents.size(), c.postEvent ? 1u : 0u) << c.message;
  }
}

TEST_F(WindowProcTest, AHandledCommandIsPostedAfter) {
  // Returning 1 marks the command as handled. Command 1809 in the table above goes unhandled and
  // is therefore not posted.
  App().menuCommand = [](uint16_t) { return 1; };
  Send(WM_COMMAND, 1816);
  ASSERT_EQ(App().postedEvents.size(), 1u);
  EXPECT_EQ(App().postedEvents[0].id, WM_COMMAND);
}

TEST_F(WindowProcTest, ConsumedByTheGameFirst) {
  // A nonzero answer from handleEvent ends the handling: neither the key callback nor AppPostEvent
  // sees the message.
  App().handleEvent = [](const KLMessage* m) { return m->id == WM_CHAR ? 1 : 0; };
  Send(WM_CHAR, '1');
  EXPECT_TRUE(App().calls.empty());
  EXPECT_TRUE(App().postedEvents.empty());
}

TEST_F(WindowProcTest, PopupStopsFramesUntilThePaint) {
  // The interval counts units of 10 ms, so a frame is long due after the 50 ms below and only the
  // suspension holds it back.
  gKLRunState.frameInterval = 1;
  Send(WM_INITMENUPOPUP);
  EXPECT_EQ(KLIsScreenSuspended(), 1);
  plat::AdvanceClock(50);
  Send(WM_TIMER, 1);
  EXPECT_EQ(CallCount("AppFrame"), 0);
  // The paint lifts the suspension and redraws, but does not run the missed frame itself.
  Send(WM_PAINT);
  EXPECT_EQ(KLIsScreenSuspended(), 0);
  EXPECT_EQ(CallCount("AppRedraw"), 1);
  // The clock has not moved since the paint: the overdue frame runs at the first timer message
  // after it.
  Send(WM_TIMER, 1);
  EXPECT_EQ(CallCount("AppFrame"), 1);
}

TEST_F(WindowProcTest, CloseStopsTheApplicationAndAsksToQuit) {
  // The close only stops the application and sets the flag. The window handle must stay valid
  // until the loop has ended.
  Send(WM_CLOSE);
  EXPECT_EQ(CallCount("AppStop"), 1);
  EXPECT_EQ(gKLContext.quitRequested, 1);
  EXPECT_TRUE(plat::IsWindow(window_));  // the loop destroys it afterwards
}

TEST_F(WindowProcTest, PointerMapsThroughTheScreenRecord) {
  // With scaling on, this scale halves the position: 100, 50 becomes 50, 25.
  gKLScreen.scaling = 1;
  gKLScreen.scale = 4096;
  gKLScreen.originX = 0;
  gKLScreen.originY = 0;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(100, 50));
  // With scaling off the origin is added: 100 - 8 = 92 and 50 - 3 = 47.
  gKLScreen.scaling = 0;
  gKLScreen.originX = -8;
  gKLScreen.originY = -3;
  Send(WM_LBUTTONUP, 0, plat::MakeLong(100, 50));
  // A negative x must keep its sign when taken from the low word: -5 - 8 = -13. Read as unsigned,
  // it would be 65531 before the origin is added.
  Send(WM_LBUTTONUP, 0, plat::MakeLong(-5, 2));
  EXPECT_EQ(App().calls,
            (std::vector<std::string>{"AppPenEvent 1 50 25", "AppPenEvent 0 92 47", "AppPenEvent 0 -13 -1"}));
}

TEST_F(WindowProcTest, DeactivationForOurOwnDialogKeepsTheTimer) {
  KLStartFrameTimer(1);
  plat::RegisterWindowClass(u"TestDialog", plat::DefWindowProc);
  const KLWindow dialog = plat::CreateWindow(u"TestDialog", u"dialog", 0, window_);
  ASSERT_NE(dialog, 0u);
  // The last parameter names the window being activated. It is a dialog owned by the main window,
  // so the application counts as still in front.
  Send(WM_ACTIVATE, WA_INACTIVE, static_cast<int32_t>(dialog));
  EXPECT_EQ(CallCount("AppActivate"), 0);
  plat::AdvanceClock(10);
  // At least one frame runs after one interval, which shows that the timer was not killed.
  EXPECT_GE(CallCount("AppFrame"), 1);
  plat::DestroyWindow(dialog);
}

TEST_F(WindowProcTest, AnAlertOverTheGameDisablesItButDoesNotPauseIt) {
  KLStartFrameTimer(1);
  std::vector<uint32_t> seen;
  App().handleEvent = [&seen](const KLMessage* m) {
    // Packs the message and the low word of its parameter into one number, so a single list checks
    // both the order and the values. Returning 0 lets the message go on to its normal handling.
    if (m->id == WM_ENABLE || m->id == WM_ACTIVATE) seen.push_back(m->id * 10 + plat::LoWord(m->wParam));
    return 0;
  };
  // Answers the alert at once, so KLAlert returns without waiting for a user.
  plat::SetAlertAnswerer([](uint16_t, std::u16string_view, uint32_t) { return IDOK; });
  EXPECT_EQ(KLAlert(1002), 0);
  plat::SetAlertAnswerer(nullptr);
  // Disabled, deactivated in favour of the alert, enabled, activated again.
  EXPECT_EQ(seen, (std::vector<uint32_t>{WM_ENABLE * 10, WM_ACTIVATE * 10 + WA_INACTIVE, WM_ENABLE * 10 + 1,
                                         WM_ACTIVATE * 10 + WA_ACTIVE}));
  // The game does see the deactivation message, but its pause callback must not follow from it.
  EXPECT_EQ(CallCount("AppActivate 0"), 0);
}

TEST_F(WindowProcTest, DeactivationPausesAndActivationResumes) {
  KLStartFrameTimer(1);
  // No window is named as taking over, which stands for another program. This is the case that
  // pauses, unlike the dialog above.
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(CallCount("AppActivate 0"), 1);
  // Cleared so that the later counts cover only what happens after the pause.
  App().calls.clear();
  plat::AdvanceClock(100);
  EXPECT_EQ(CallCount("AppFrame"), 0);  // timer killed
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(CallCount("AppActivate 1"), 1);
  // The activation must have started the timer again, since the test itself does not restart it.
  plat::AdvanceClock(20);
  EXPECT_GE(CallCount("AppFrame"), 1);
}

TEST_F(WindowProcTest, NoActivationCallbacksWhileTheTimerIsStopped) {
  // With no running timer there is nothing to pause or resume, so neither message reaches the
  // application.
  KLStopFrameTimer();
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(CallCount("AppActivate"), 0);
}

TEST_F(WindowProcTest, FramesArePacedWithoutCatchingUp) {
  gKLRunState.frameInterval = 1;
  // Without the timer, moving the clock cannot run a frame by itself, and each count below comes
  // from a direct KLFrameTick call.
  plat::KillTimer(window_, 1);
  const uint32_t start = KLGetMainWindow() ? plat::GetTickCount() : 0;
  // The last frame time is kept in units of 10 ms, not in milliseconds.
  gKLContext.lastFrameTime = start / 10;
  // Within the same 10 ms unit: no frame; in the next: one.
  KLFrameTick();
  EXPECT_EQ(CallCount("AppFrame"), 0);
  // Moves exactly to the next unit. From 1234 ms it adds 6 to reach 1240, so the unit goes from
  // 123 to 124.
  plat::AdvanceClock(10 - start % 10);
  KLFrameTick();
  EXPECT_EQ(CallCount("AppFrame"), 1);
  // The unit is still the same as at the last frame, so a second call right after it runs nothing.
  KLFrameTick();
  EXPECT_EQ(CallCount("AppFrame"), 1);
}

TEST_F(WindowProcTest, SlowFramesRunBackToBackFromWhenTheyStarted) {
  // 20 units are 200 ms, shorter than the 250 ms that the frame below takes.
  gKLRunState.frameInterval = 20;
  plat::KillTimer(window_, 1);
  App().frame = [] {
    plat::AdvanceClock(250);  // a frame that takes longer than its interval
    return KLStatus{0};
  };
  gKLContext.lastFrameTime = plat::GetTickCount() / 10;
  // Exactly one interval passes, so the first tick is just due.
  plat::AdvanceClock(200);
  const uint32_t began = plat::GetTickCount() / 10;
  KLFrameTick();
  // The time kept is when the frame began, not when it ended. Stamped at its end, the next tick
  // would find no time passed and skip its frame.
  EXPECT_EQ(gKLContext.lastFrameTime, began);
  KLFrameTick();  // 250 ms later: due at once, and only one
  EXPECT_EQ(CallCount("AppFrame"), 2);
  // 250 ms are 25 units, so the second frame began 25 units after the first. The 5 units of delay
  // are not made up by an extra frame.
  EXPECT_EQ(gKLContext.lastFrameTime, began + 25);
}

TEST_F(WindowProcTest, AFailedFrameIsTriedAgain) {
  gKLRunState.frameInterval = 1;
  plat::KillTimer(window_, 1);
  gKLContext.lastFrameTime = plat::GetTickCount() / 10;
  plat::AdvanceClock(10);
  App().frame = [] { return KLStatus{-4}; };
  const uint32_t before = gKLContext.lastFrameTime;
  // The frame's failing status comes back as the result of the timer message.
  EXPECT_EQ(Send(WM_TIMER, 1), -4);
  // A failed frame leaves the time alone, so the next timer message finds it still due although
  // the clock has not moved.
  EXPECT_EQ(gKLContext.lastFrameTime, before);
  App().frame = nullptr;
  EXPECT_EQ(Send(WM_TIMER, 1), 0);
  // The failed attempt counts as a call too: one failure and one success.
  EXPECT_EQ(CallCount("AppFrame"), 2);
}

}  // namespace
