// Dialogs: the generic procedure's end codes, alerts that are dialogs, the controls' keys,
// typing, Back and the pointer, and templates that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kl_alert.h"
#include "framework/kl_dialog.h"
#include "framework/kl_menubar.h"
#include "platform/internal/dialog_template.h"
#include "platform/plat_alert.h"
#include "platform/plat_dialog.h"
#include "platform/plat_resources.h"
#include "tests/framework/dialog_driver.h"
#include "tests/framework/main_window_fixture.h"

namespace {

using velbrin::test::DialogDriver;
using velbrin::test::DialogStep;
using velbrin::test::MainWindowTest;

// Runs real dialogs on the headless main window, from templates added as in-memory resources, and
// also checks the template parser alone. KLShowDialog and KLRunDialog return only when the dialog
// has ended, so a DialogDriver must exist beforehand: it feeds keys, pointer events and commands
// from inside the dialog's loop. RecordingProc logs the notifications into the Heard that gHeard
// points to, and reads the controls when OK or Cancel arrives. Each test then compares the end
// code and that record with what its steps should have caused.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A dialog of every kind of control, for the engine's own tests.
constexpr char kTestTemplate[] =
    "title \"Test\"\nsize 100 90\n"
    "static -1 5 5 90 10 \"Name:\"\n"
    "edit 10 5 16 90 13 limit 7\n"
    "list 20 5 34 90 15\nupdown 21 20\n"
    "check 30 5 54 90 13 \"Sounds\"\n"
    "trackbar 40 5 70 90 15 range 0 8 tabstop\n";

// Adds the test template once the base fixture is up and removes the added resources before the
// base goes down, so ids such as 60100 and 60101 do not reach other tests.
class Dialogs : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    plat::AddResource("DIALOG", 60100, Bytes(kTestTemplate));
  }
  void TearDown() override {
    plat::ClearAddedResources();
    MainWindowTest::TearDown();
  }
};

// What the test dialog's procedure heard, and its controls at the end.
struct Heard {
  // The numbers start at values no test expects, so a procedure that never got to its closing
  // command cannot pass by chance.
  std::vector<std::string> events;
  std::u16string text;
  int selection = -2;
  int checked = -1;
  int position = -1;
};
// Points at a local of the running test. It must be set before RecordingProc runs, since the
// WM_COMMAND and WM_HSCROLL cases write through it unchecked.
Heard* gHeard = nullptr;

int32_t RecordingProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // This is what turns the typed "ann lee" into "Ann Lee" in the edit box.
      plat::SendDlgItemMessage(dialog, 10, CEM_UPCASEALLWORDS, 0, 0);
      for (const char16_t* item : {u"Easy", u"Hard", u"Timed"}) plat::AddListString(dialog, 20, item);
      // Starts on Easy, item 0, so two presses of Right reach Timed, item 2.
      plat::SendDlgItemMessage(dialog, 20, LB_SETCURSEL, 0, 0);
      // Starts the track bar at 3, so one press of Left gives 2. A notification sent from here
      // would show up as an extra event in the expected lists.
      plat::SendDlgItemMessage(dialog, 40, TBM_SETPOS, 1, 3);  // no notification while initialising
      return 1;
    case WM_COMMAND:
      // Written as control id, slash, notification code: "20/1" is a changed list selection,
      // "30/0" a clicked check box, and "1/0" the OK command itself.
      gHeard->events.push_back("command " + std::to_string(plat::LoWord(wParam)) + "/" +
                               std::to_string(plat::HiWord(wParam)));
      if (plat::LoWord(wParam) == IDOK || plat::LoWord(wParam) == IDCANCEL) {
        // The controls are read before EndDialog, while the dialog still has them.
        gHeard->text = plat::GetDlgItemText(dialog, 10);
        gHeard->selection = plat::SendDlgItemMessage(dialog, 20, LB_GETCURSEL, 0, 0);
        gHeard->checked = plat::SendDlgItemMessage(dialog, 30, BM_GETCHECK, 0, 0);
        gHeard->position = plat::SendDlgItemMessage(dialog, 40, TBM_GETPOS, 0, 0);
        plat::EndDialog(dialog, plat::LoWord(wParam));
      }
      return 1;
    case WM_HSCROLL:
      // lParam carries the control's id and the high word of wParam the new position, as in "track
      // 40=2".
      gHeard->events.push_back("track " + std::to_string(lParam) + "=" + std::to_string(plat::HiWord(wParam)));
      return 1;
    default: return 0;
  }
}

TEST_F(Dialogs, TheGenericProcedureEndsOnOkAndCancelOnly) {
  plat::AddResource("DIALOG", 60101, Bytes("size 80 40\nstatic -1 5 5 70 10 \"Sure?\"\n"));
  struct Case {
    std::vector<uint16_t> commands;
    int code;
  };
  // IDOK ends with 1 and IDCANCEL with 2. The other numbers are commands the procedure must
  // ignore, so they are sent first and the dialog has to outlast them.
  const Case cases[] = {{{IDOK}, 1}, {{IDCANCEL}, 2}, {{1234, 7821, IDOK}, 1}, {{1809, IDCANCEL}, 2}};
  for (const Case& c : cases) {
    std::vector<DialogStep> steps;
    for (uint16_t command : c.commands) {
      // A check goes in front of each command, so a dialog that closed on 1234 is caught at the
      // step before 7821. Three commands make six steps.
      steps.push_back([](KLWindow dialog) { EXPECT_TRUE(plat::IsDialog(dialog)) << "closed too early"; });
      steps.push_back(DialogDriver::Command(command));
    }
    DialogDriver driver(window_, steps);
    EXPECT_EQ(KLShowDialog(60101), c.code);
    // Fewer steps run would mean that the dialog ended before its last command.
    EXPECT_EQ(driver.stepsRun(), steps.size());
  }
  // It is centred over the main window's client area.
  DialogDriver driver(window_, {[](KLWindow dialog) {
                                  const plat::Rect r = plat::GetWindowRect(dialog);
                                  const plat::Size client = plat::GetClientSize(plat::GetParent(dialog));
                                  // Integer division drops the half pixel: 5 pixels left over give
                                  // an offset of 2.
                                  EXPECT_EQ(r.x, (client.width - r.width) / 2);
                                  EXPECT_EQ(r.y, (client.height - r.height) / 2);
                                },
                                DialogDriver::Command(IDOK)});
  EXPECT_EQ(KLShowDialog(60101), 1);
  EXPECT_EQ(KLShowDialog(60199), -1);  // no such template
}

TEST_F(Dialogs, AnAlertWithATemplateIsThatDialog) {
  // Id 1000 is also the four-field string of the Abandon Game alert. With a template of the same
  // id present, the template wins.
  plat::AddResource("DIALOG", 1000, Bytes("size 80 40\nstatic -1 5 5 70 10 \"Abandon?\"\n"));
  int alerts = 0;
  plat::SetAlertAnswerer([&](uint16_t, std::u16string_view, uint32_t) {
    ++alerts;
    return IDYES;
  });
  DialogDriver driver(window_, {DialogDriver::Command(IDCANCEL)});
  // The string's path would have returned 0 for IDYES, so a 2 can only come from the dialog.
  EXPECT_EQ(KLAlert(1000), 2);  // the dialog's own code, not the string's answer
  EXPECT_EQ(alerts, 0);
  EXPECT_EQ(driver.opened(), (std::vector<uint16_t>{1000}));
  plat::SetAlertAnswerer(nullptr);
}

// Down walks the focus from the edit box through list, check box and track bar and back round,
// while Left and Right change the focused control's value. The third Right finds the list on its
// last item and sends nothing, which is why only two "command 20/1" events are expected.
TEST_F(Dialogs, KeysMoveTheFocusAndChangeValues) {
  Heard heard;
  gHeard = &heard;
  DialogDriver driver(window_,
                      {
                          [](KLWindow d) { EXPECT_EQ(plat::GetFocusedItem(d), 10); }, DialogDriver::Key(VK_DOWN),
                          DialogDriver::Key(VK_RIGHT),  // list: Hard
                          DialogDriver::Key(VK_RIGHT),  // Timed
                          DialogDriver::Key(VK_RIGHT),  // stays on the last
                          DialogDriver::Key(VK_DOWN),
                          DialogDriver::Key(VK_RETURN),  // check box: ticked
                          DialogDriver::Key(VK_DOWN),
                          DialogDriver::Key(VK_LEFT),  // track bar: 2
                          DialogDriver::Key(VK_DOWN),  // wraps to the edit box
                          [](KLWindow d) { EXPECT_EQ(plat::GetFocusedItem(d), 10); },
                          DialogDriver::Key(VK_F1),  // no bar: the left key is OK
                      });
  EXPECT_EQ(KLRunDialog(60100, RecordingProc), IDOK);
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{"command 20/1", "command 20/1", "command 30/0", "track 40=2", "command 1/0"}));
  EXPECT_EQ(heard.selection, 2);
  EXPECT_EQ(heard.checked, 1);
  EXPECT_EQ(heard.position, 2);
}

// "ann lee" fills the template's limit of 7, so "smith" adds nothing. Left puts the caret between
// the last two letters, and Back then removes the first e of "Lee", leaving "Ann Le".
TEST_F(Dialogs, TheEditBoxCapitalisesWordsStopsAtItsLimitAndBacksUp) {
  Heard heard;
  gHeard = &heard;
  DialogDriver driver(window_, {
                                   DialogDriver::Type(u"ann lee"),
                                   [](KLWindow d) { EXPECT_EQ(plat::GetDlgItemText(d, 10), u"Ann Lee"); },
                                   DialogDriver::Type(u"smith"),  // nothing past the seven
                                   DialogDriver::Key(VK_LEFT),
                                   DialogDriver::Key(VK_ESCAPE),  // Back deletes before the caret
                                   DialogDriver::Key(VK_F2),      // no bar: the right key is Cancel
                               });
  EXPECT_EQ(KLRunDialog(60100, RecordingProc), IDCANCEL);
  EXPECT_EQ(heard.text, u"Ann Le");
}

// The box starts empty, so there is nothing for Back to delete and it acts as Cancel.
TEST_F(Dialogs, BackOnAnEmptyBoxLeavesLikeTheRightKey) {
  Heard heard;
  gHeard = &heard;
  DialogDriver driver(window_, {DialogDriver::Key(VK_ESCAPE)});
  EXPECT_EQ(KLRunDialog(60100, RecordingProc), IDCANCEL);
}

TEST_F(Dialogs, ThePointerFocusesTicksAndSlides) {
  Heard heard;
  gHeard = &heard;
  const plat::ScreenSize size = plat::GetScreenSize();
  // On a screen 176 pixels wide, (40, 60) becomes x = 70 and y = 20 + 105 = 125, inside the check
  // box, which spans 54 to 67 units down.
  auto at = [&](int unitsX, int unitsY) {
    // Dialog units are hundredths of the width; the client area starts below the title bar.
    return std::pair<int, int>{unitsX * size.width / 100, 20 + unitsY * size.width / 100};
  };
  const auto check = at(40, 60);
  // The track bar runs from 5 to 95 units across, so 94 is at its right end and a press there
  // gives the top of its range, 8.
  const auto trackRight = at(94, 77);
  DialogDriver driver(window_,
                      {
                          [&](KLWindow) {
                            plat::detail::PostPointer(plat::PointerKind::Down, check.first, check.second);
                            plat::detail::PostPointer(plat::PointerKind::Up, check.first, check.second);
                          },
                          [](KLWindow d) { EXPECT_EQ(plat::GetFocusedItem(d), 30); },
                          [&](KLWindow) {
                            plat::detail::PostPointer(plat::PointerKind::Down, trackRight.first, trackRight.second);
                            plat::detail::PostPointer(plat::PointerKind::Up, trackRight.first, trackRight.second);
                          },
                          DialogDriver::Command(IDOK),
                      });
  EXPECT_EQ(KLRunDialog(60100, RecordingProc), IDOK);
  EXPECT_EQ(heard.checked, 1);
  EXPECT_EQ(heard.position, 8);
}

TEST_F(Dialogs, ADialogsBarCarriesItsSoftKeys) {
  // Static so that the lambda below can set it without a capture.
  static bool created = false;
  DialogDriver driver(window_, {DialogDriver::Key(VK_F2)});  // Cancel of bar 7810
  auto proc = [](KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam) -> int32_t {
    // Only the opening message is handled here; the rest goes to the generic procedure, which ends
    // the dialog when the bar's Cancel command arrives.
    if (message != WM_INITDIALOG) return KLDialogProc(dialog, message, wParam, lParam);
    created = KLInitFullScreenDialog(dialog, 7810) == 0;
    return 1;
  };
  EXPECT_EQ(KLRunDialog(60100, proc), IDCANCEL);
  // F2 means Cancel in a dialog without a bar too, so the end code alone would not show that the
  // bar was made.
  EXPECT_TRUE(created);
}

TEST(DialogTemplates, DamagedTemplatesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Faults found while reading a line name that line. A missing size and an updown without its
  // list concern the template as a whole, so those two messages carry no line number.
  const Case cases[] = {
      {"static -1 1 1 10 10 \"x\"\n", "the template has no size"},
      {"size 10\n", "line 1: size needs a width and a height"},
      {"size 10 10\nbutton 1 1 1 1 1\n", "line 2: no property or control 'button'"},
      {"size 10 10\nstatic -1 1 1 10 \"x\"\n", "line 2: static needs X Y W H"},
      {"size 10 10\nstatic -1 1 1 10 10 \"x\n", "line 2: unterminated text"},
      {"size 10 10\nedit 1 1 1 10 10 limit\n", "line 2: unexpected 'limit' in edit"},
      {"size 10 10\nupdown 2 9\n", "updown 2 has no list 9"},
      {"size 10 10\ntrackbar 1 1 1 10 10 range 8 0\n", "line 2: unexpected 'range' in trackbar"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(plat::detail::ParseDialogTemplate(c.text, &error)) << c.text;
    // Looks for the expected words anywhere in the message, so text around them may change freely.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(DialogTemplates, TheProgramsTemplatesRead) {
  for (uint16_t id : {110, 5065, 6120, 6340, 6343}) {
    EXPECT_TRUE(plat::HasDialogTemplate(id)) << id;
  }
  const auto name = plat::detail::LoadDialogTemplate(6120);
  // Stops here if the template did not load, since the lines below dereference it.
  ASSERT_TRUE(name);
  EXPECT_EQ(name->title, u"New High Score");
  EXPECT_EQ(name->width, 100);
  EXPECT_EQ(name->height, 93);
}

}  // namespace
