// The high-score name dialog: when it opens, what Done, Cancel and Back do to the table, the
// owner's name and the seven-letter limit, and the frames stopped under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/kl_highscore_entry.h"
#include "framework/kl_menubar.h"
#include "persistence/highscore_table.h"
#include "platform/plat_menu.h"
#include "platform/plat_probes.h"
#include "tests/framework/dialog_driver.h"
#include "tests/framework/main_window_fixture.h"

namespace {

using velbrin::test::App;
using velbrin::test::CallCount;
using velbrin::test::DialogDriver;
using velbrin::test::MainWindowTest;

// Plays the name dialog through KLEnterHighscore against a default table whose scores are 1000,
// 800, 600, 300 and 200. Each test sets the owner's name, which fills the edit box, then lets a
// DialogDriver press the keys while the call waits for the dialog to end. Afterwards the table is
// checked by row, or byte for byte where nothing may have changed. The table is allocated by the
// persistence code, so the unique_ptr hands it back to KLFreeHighscoreTable instead of using
// delete.
struct TableDeleter {
  void operator()(KLHighscoreTable* t) const { KLFreeHighscoreTable(t); }
};
using Table = std::unique_ptr<KLHighscoreTable, TableDeleter>;

class NameEntry : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    table_.reset(KLGetDefaultHighscoreTable(900));  // 1000 800 600 300 200
    ASSERT_TRUE(table_);
    plat::SetOwnerName(u"Ann");
  }
  void TearDown() override {
    // Undoes SetOwnerName, which would otherwise carry over into later tests.
    plat::ResetProbes();
    MainWindowTest::TearDown();
  }
  std::u16string NameAt(int i) { return std::u16string(KLHighscoreName(KLHighscoreEntries(table_.get())[i])); }
  uint32_t ScoreAt(int i) { return KLHighscoreEntries(table_.get())[i].score; }
  // Copies all the bytes KLHighscoreTableSize gives for the table's count, so comparing two copies
  // finds a change anywhere in the block, not just in names and scores.
  std::string Block() {
    const auto* bytes = reinterpret_cast<const char*>(table_.get());
    return std::string(bytes, KLHighscoreTableSize(table_->count));
  }
  Table table_;
};

TEST_F(NameEntry, AScoreThatDoesNotQualifyShowsNothing) {
  // Should the dialog open after all, this step closes it, and the test fails instead of waiting
  // for ever.
  DialogDriver driver(window_, {DialogDriver::Command(IDOK)});
  const std::string before = Block();
  // 100 is below the lowest score, 200. The result is 0 here as well as after Cancel and Done, so
  // the table has to be checked to tell them apart.
  EXPECT_EQ(KLEnterHighscore(table_.get(), 100, 6120, 1, 0, 0), 0);
  EXPECT_TRUE(driver.opened().empty());
  EXPECT_EQ(Block(), before);
}

TEST_F(NameEntry, CancelOrBackThenCancelChangesNothing) {
  const std::string before = Block();
  {
    // Kept in a block of its own: the destructor clears the shared hook and handler, and has to do
    // so before the second driver installs its own.
    DialogDriver driver(window_, {DialogDriver::Key(VK_F2)});
    EXPECT_EQ(KLEnterHighscore(table_.get(), 900, 6120, 1, 0, 0), 0);
    EXPECT_EQ(driver.opened(), (std::vector<uint16_t>{6120}));
  }
  EXPECT_EQ(Block(), before);
  // Back empties the box and goes no further; Cancel then leaves.
  std::vector<velbrin::test::DialogStep> steps(5, DialogDriver::Key(VK_ESCAPE));
  // "Ann" is gone after three presses of Back; the other two find an empty box and must leave the
  // dialog open.
  steps.push_back([](KLWindow dialog) {
    EXPECT_TRUE(plat::IsDialog(dialog));
    EXPECT_EQ(plat::GetDlgItemText(dialog, 101), u"");
  });
  steps.push_back(DialogDriver::Key(VK_F2));
  DialogDriver driver(window_, steps);
  EXPECT_EQ(KLEnterHighscore(table_.get(), 900, 6120, 1, 0, 0), 0);
  EXPECT_EQ(Block(), before);
}

TEST_F(NameEntry, DoneTakesSevenLettersOfALongOwnerName) {
  plat::SetOwnerName(u"Bartholomeus");  // 12 letters
  // The checks run with the dialog open, because its bar is current only then.
  DialogDriver driver(window_, {[](KLWindow dialog) {
                                  EXPECT_EQ(plat::GetFocusedItem(dialog), 101);
                                  // The dialog's own bar is the current one: Done and Cancel.
                                  const plat::MenuBarInfo* bar = plat::GetMenuBarInfo(KLGetMenuBar());
                                  // A failed assertion leaves only this step. The next one still
                                  // presses F1, so the dialog closes either way.
                                  ASSERT_NE(bar, nullptr);
                                  EXPECT_EQ(bar->owner, dialog);
                                  EXPECT_EQ(bar->left.label, u"Done");
                                },
                                DialogDriver::Key(VK_F1)});
  EXPECT_EQ(KLEnterHighscore(table_.get(), 700, 6120, 1, 0, 0), 0);
  // 700 falls between 800 and 600, so it takes row 2 and pushes 600 down to row 3.
  EXPECT_EQ(NameAt(2), u"Barthol");
  EXPECT_EQ(ScoreAt(2), 700u);
  EXPECT_EQ(ScoreAt(3), 600u);
  EXPECT_EQ(table_->lastPosition, 2);
  EXPECT_EQ(std::u16string(table_->lastNames[0]), u"Barthol");
}

TEST_F(NameEntry, ATypedNameIsCapitalisedAndKeptInItsSlot) {
  plat::SetOwnerName(u"");
  DialogDriver driver(window_, {DialogDriver::Type(u"mo li"), DialogDriver::Key(VK_F1)});
  // The fifth argument picks the lastNames slot: with 1 the name goes to lastNames[1], and
  // lastNames[0] stays empty.
  EXPECT_EQ(KLEnterHighscore(table_.get(), 5000, 6120, 1, 1, 0), 0);
  EXPECT_EQ(NameAt(0), u"Mo Li");
  EXPECT_EQ(table_->lastPosition, 0);
  EXPECT_EQ(std::u16string(table_->lastNames[1]), u"Mo Li");
  EXPECT_EQ(std::u16string(table_->lastNames[0]), u"");
}

// Typed as a keyboard types: letters as characters, the space bar as its key.
velbrin::test::DialogStep TypeOnKeyboard(std::u16string text) {
  return [text](KLWindow) {
    for (char16_t c : text) {
      // The space goes in as a key press and release, not as a character, so the test covers the
      // dialog's own handling of that key.
      if (c == u' ') {
        plat::detail::PostKey(VK_SPACE, true);
        plat::detail::PostKey(VK_SPACE, false);
      } else {
        plat::detail::PostCharacter(c);
      }
    }
  };
}

TEST_F(NameEntry, TheSpaceBarTypesASpaceAndOnlyEnterFinishes) {
  plat::SetOwnerName(u"");
  // The box takes seven letters: the rest of a longer name stays in it, unseen by the screen.
  const struct { std::u16string typed, stored; } cases[] = {{u"ada lee", u"Ada Lee"}, {u"ada player", u"Ada Pla"}};
  for (const auto& c : cases) {
    // A fresh table each time, so that 5000 is again the only top score and lands in row 0.
    table_.reset(KLGetDefaultHighscoreTable(900));
    App().calls.clear();
    DialogDriver driver(window_, {TypeOnKeyboard(c.typed),
                                  [&](KLWindow dialog) {
                                    EXPECT_TRUE(plat::IsDialog(dialog)) << "a space ended the dialog";
                                    EXPECT_EQ(plat::GetDlgItemText(dialog, 101), c.stored);
                                  },
                                  DialogDriver::Key(VK_RETURN)});
    EXPECT_EQ(KLEnterHighscore(table_.get(), 5000, 6120, 1, 0, 0), 0);
    EXPECT_EQ(driver.stepsRun(), 3u);
    EXPECT_EQ(NameAt(0), c.stored);
    EXPECT_EQ(CallCount("AppKeyEvent"), 0) << "a typed letter reached the main window";
  }
}

// Closing a dialog must not leak its keys into the game. The test leaves Enter down and input
// queued as the dialog ends, then watches what reaches the main window.
TEST_F(NameEntry, KeysHeldOrQueuedWhenTheDialogClosesStayWithIt) {
  plat::SetOwnerName(u"Ann");
  std::vector<uint32_t> keysBehind;
  {
    DialogDriver driver(window_, {[](KLWindow) {
                          // Enter goes down and stays down; a letter typed right
                          // after it is queued behind its Done.
                          plat::detail::PostKey(VK_RETURN, true);
                          // Had this letter still reached the box, the stored name would not be
                          // plain "Ann".
                          plat::detail::PostCharacter(u'p');
                          plat::detail::PostKey(VK_SPACE, true);
                          plat::detail::PostKey(VK_SPACE, false);
                        }});
    EXPECT_EQ(KLEnterHighscore(table_.get(), 5000, 6120, 1, 0, 0), 0);
  }
  EXPECT_EQ(NameAt(0), u"Ann");
  App().calls.clear();
  // Set only after the driver is gone, as its destructor clears this handler. Returning 0 leaves
  // the message to be handled as usual, so the app's key calls are still recorded.
  App().handleEvent = [&](const KLMessage* m) {
    if (m->id == WM_KEYDOWN) keysBehind.push_back(m->wParam);
    return 0;
  };
  // The held Enter repeats and a letter is typed before it is let go: none of it is the
  // screen's. After the release the keyboard is the screen's again.
  plat::detail::PostKey(VK_RETURN, true);
  // Typed while Enter is still held, so it belongs to the closed dialog; the r after the release
  // is the first letter the screen may have.
  plat::detail::PostCharacter(u'q');
  plat::detail::PostKey(VK_RETURN, false);
  plat::detail::PostCharacter(u'r');
  plat::detail::PostKey(VK_DOWN, true);
  plat::detail::PostKey(VK_DOWN, false);
  // Posting only queues the input; this loop delivers it before the checks.
  while (plat::detail::DispatchOnePending()) {
  }
  EXPECT_EQ(keysBehind, (std::vector<uint32_t>{VK_DOWN}));
  std::vector<std::string> keyEvents;
  for (const std::string& call : App().calls) {
    if (call.rfind("AppKeyEvent", 0) == 0) keyEvents.push_back(call);
  }
  // 114 is the code of r. A p or q that got through would show as 112 or 113.
  EXPECT_EQ(keyEvents, (std::vector<std::string>{"AppKeyEvent 114"}));
}

// The fourth argument decides: with 0 an empty name leaves the table as it was, with 1 the score
// is entered namelessly, 900 taking row 1 between 1000 and 800.
TEST_F(NameEntry, AnEmptyNameIsEnteredOnlyWhenAskedTo) {
  plat::SetOwnerName(u"");
  const std::string before = Block();
  {
    DialogDriver driver(window_, {DialogDriver::Key(VK_F1)});
    EXPECT_EQ(KLEnterHighscore(table_.get(), 900, 6120, 0, 0, 0), 0);
  }
  EXPECT_EQ(Block(), before);
  DialogDriver driver(window_, {DialogDriver::Key(VK_F1)});
  EXPECT_EQ(KLEnterHighscore(table_.get(), 900, 6120, 1, 0, 0), 0);
  EXPECT_EQ(ScoreAt(1), 900u);
  EXPECT_EQ(NameAt(1), u"");
  EXPECT_EQ(table_->lastPosition, 1);
}

TEST_F(NameEntry, FramesStopUnderTheDialogAndTheFlagComesBack) {
  // Both starting values are tried, since a dialog that always cleared the flag on closing would
  // pass with 0 alone.
  for (uint8_t before : {0, 1}) {
    KLSuspendScreen(before);
    DialogDriver driver(window_, {[](KLWindow) { EXPECT_EQ(KLIsScreenSuspended(), 1); }, DialogDriver::Key(VK_F2)});
    KLEnterHighscore(table_.get(), 900, 6120, 1, 0, 0);
    EXPECT_EQ(KLIsScreenSuspended(), before);
  }
}

TEST_F(NameEntry, TheOwnerNameComesFromThePlatform) {
  char16_t buffer[kKLOwnerNameUnits];
  plat::SetOwnerName(u"Ann Lee");
  EXPECT_TRUE(KLGetOwnerName(buffer));
  EXPECT_EQ(std::u16string(buffer), u"Ann Lee");
  plat::SetOwnerName(u"");
  // Makes the buffer non-empty first, so the check below proves that a failed call still writes
  // the terminator.
  buffer[0] = u'x';
  EXPECT_FALSE(KLGetOwnerName(buffer));
  EXPECT_EQ(buffer[0], 0);
  // The desktop account always has a login name at least.
  plat::ResetProbes();
  EXPECT_TRUE(KLGetOwnerName(buffer));
}

}  // namespace
