// Soft-key menu bars: the table, the current bar, bars of other windows, the soft keys, the
// popup with its keys and pointer, and the messages its owner hears.
#include <gtest/gtest.h>

#include <vector>

#include "framework/kl_menubar.h"
#include "platform/internal/soft_key_bar.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_clock.h"
#include "platform/plat_menu.h"
#include "platform/plat_resources.h"
#include "platform/plat_window.h"
#include "tests/framework/main_window_fixture.h"

namespace {

using velbrin::test::App;
using velbrin::test::MainWindowTest;

// Records in heard_ only the three message kinds the tests compare, in the order the owner hears
// them, so HeardIds() can be checked as one whole list.
class MenuBars : public MainWindowTest {
 protected:
  // The handler goes in after the base SetUp has run, so messages heard during that setup are not
  // in heard_.
  void SetUp() override {
    MainWindowTest::SetUp();
    App().handleEvent = [this](const KLMessage* m) {
      if (m->id == WM_INITMENUPOPUP || m->id == WM_EXITMENULOOP || m->id == WM_COMMAND) heard_.push_back(*m);
      return 0;
    };
  }
  // Delivers what is pending.
  void Pump() { plat::AdvanceClock(0); }
  // Press and release are both posted before Pump() delivers them, so a test looks at the state
  // after the full stroke.
  void Key(uint32_t key) {
    plat::detail::PostKey(key, true);
    plat::detail::PostKey(key, false);
    Pump();
  }
  // Commands are shifted by 100000 so that their ids cannot be mistaken for message ids in the
  // same list: command 1811 shows as 101811. The whole wParam is added, so anything in its high
  // word would also make a comparison fail.
  std::vector<uint32_t> HeardIds() const {
    std::vector<uint32_t> ids;
    for (const KLMessage& m : heard_) ids.push_back(m.id == WM_COMMAND ? 100000 + m.wParam : m.id);
    return ids;
  }
  std::vector<KLMessage> heard_;
};

// Must use the same offset as HeardIds().
constexpr uint32_t Command(uint32_t id) { return 100000 + id; }

TEST_F(MenuBars, TheTableFromItsResources) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  // The first bar of the table is current after creation, although the others were made after it.
  EXPECT_EQ(KLGetMenuBar(), gKLApp.menuBars[0]);
  // Slots 0, 1 and 2 hold the bars 7800, 7801 and 7802.
  const char16_t* left[] = {u"New", u"Abandon", u"New"};
  for (int i = 0; i < 3; ++i) {
    const plat::MenuBarInfo* info = plat::GetMenuBarInfo(gKLApp.menuBars[i]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->left.label, left[i]);
    EXPECT_EQ(info->right.label, u"Menu");
    EXPECT_EQ(info->right.command, 1851);
    EXPECT_TRUE(info->right.popup);
  }
  // The slot after the last bar stays 0; this gap is what ends the table for the button
  // operations.
  EXPECT_EQ(gKLApp.menuBars[3], 0u);
  // Separators are listed too, as command 0, so the comparison fixes their places as well as the
  // order of the items.
  std::vector<uint16_t> items;
  for (const plat::MenuItem& m : plat::GetMenuBarInfo(gKLApp.menuBars[1])->popup) items.push_back(m.command);
  EXPECT_EQ(items, (std::vector<uint16_t>{1854, 0, 1815, 0, 1809, 1816}));
}

TEST_F(MenuBars, ShowingOneHidesTheOthersAndMakesItCurrent) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  KLShowMenuBar(7801);
  EXPECT_EQ(KLGetMenuBar(), gKLApp.menuBars[1]);
  EXPECT_FALSE(plat::IsWindowVisible(gKLApp.menuBars[0]));
  EXPECT_TRUE(plat::IsWindowVisible(gKLApp.menuBars[1]));
  EXPECT_FALSE(plat::IsWindowVisible(gKLApp.menuBars[2]));
  EXPECT_EQ(plat::detail::ShownBarOf(window_), gKLApp.menuBars[1]);
  // Hiding the other bars must not touch the window that owns them.
  EXPECT_TRUE(plat::IsWindowVisible(window_));
  EXPECT_EQ(plat::GetActiveWindow(), window_);  // a bar never takes the foreground
  // An id outside the table changes nothing.
  KLShowMenuBar(7810);
  // 7810 does have a resource (a later test makes a bar from it), so this shows that KLShowMenuBar
  // goes by membership in the table, not by whether a resource exists.
  EXPECT_EQ(KLGetMenuBar(), gKLApp.menuBars[1]);
  EXPECT_TRUE(plat::IsWindowVisible(gKLApp.menuBars[1]));
}

TEST_F(MenuBars, ABarWithoutResourceFailsAndKeepsTheCurrentOne) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  // Makes a bar other than the first current, so a failure that fell back to slot 0 would be
  // noticed below.
  KLShowMenuBar(7802);
  EXPECT_EQ(KLCreateMenuBar(window_, 7999), -1);
  EXPECT_EQ(KLGetMenuBar(), gKLApp.menuBars[2]);
  // A damaged bar resource counts as none.
  plat::AddResource("SOFTKEYS", 7998, {'m', 'i', 'd', 'd', 'l', 'e', ' ', '1', ' ', '2', '\n'});
  EXPECT_EQ(KLCreateMenuBar(window_, 7998), -1);
  EXPECT_EQ(KLGetMenuBar(), gKLApp.menuBars[2]);
  plat::ClearAddedResources();
  // A missing bar stops the table where it is.
  EXPECT_EQ(KLCreateMenuBars(5), -1);
  // Five bars were asked for and the fourth is missing: the call returns -1, yet slots 0 to 2
  // still hold bars. A failed call does not mean an empty table.
  EXPECT_NE(gKLApp.menuBars[2], 0u);
  EXPECT_EQ(gKLApp.menuBars[3], 0u);
}

TEST_F(MenuBars, ADialogsBarBecomesCurrentAndLeavesTheTable) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  // The handles are copied before the new bar is made, to show afterwards that no slot was
  // overwritten.
  const KLWindow table[3] = {gKLApp.menuBars[0], gKLApp.menuBars[1], gKLApp.menuBars[2]};
  ASSERT_EQ(KLCreateMenuBar(window_, 7810), 0);
  const KLWindow own = KLGetMenuBar();
  EXPECT_NE(own, table[0]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gKLApp.menuBars[i], table[i]);
  const plat::MenuBarInfo* info = plat::GetMenuBarInfo(own);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->left.label, u"Done");
  // Commands 1 and 2 are the values of IDOK and IDCANCEL, so the soft keys work as the dialog's
  // two closing buttons.
  EXPECT_EQ(info->left.command, 1);
  EXPECT_EQ(info->right.label, u"Cancel");
  EXPECT_EQ(info->right.command, 2);
}

TEST_F(MenuBars, TheLeftKeySendsItsCommand) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  KLShowMenuBar(7801);
  Key(VK_F1);
  // The left label has a plain command, so no popup messages come before it.
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{Command(1802)}));
}

TEST_F(MenuBars, ThePopupIsDrivenByKeys) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  KLShowMenuBar(7800);
  Key(VK_F2);
  EXPECT_EQ(plat::OpenPopupBar(), gKLApp.menuBars[0]);
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP}));
  EXPECT_EQ(gKLContext.suspended, 1);  // frames stop while the menu is open
  // Down skips the separator; Up from the first item wraps to the last.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(plat::OpenPopupBar(), 0u);
  // The popup is closed and WM_EXITMENULOOP heard before the command, so the owner handles the
  // command with the menu already gone. The highlight starts on 1854, and one Down passes the
  // separator to 1811.
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP, Command(1811)}));
  heard_.clear();
  Key(VK_F2);
  Key(VK_UP);
  Key(VK_F1);  // the left soft key chooses too
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP, Command(1816)}));
  heard_.clear();
  // Back closes it without a command; so does the right soft key.
  Key(VK_F2);
  Key(VK_ESCAPE);
  Key(VK_F2);
  // The second F2 finds the popup open and closes it instead of opening it again.
  Key(VK_F2);
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP}));
  heard_.clear();
  // An accelerator while it is open (the loop hands it to the bar) closes it and reaches the owner.
  Key(VK_F2);
  // Sent to the bar, not to its owner: the bar has to end its popup first and then pass the
  // command on, which gives the same order as a chosen item.
  plat::SendMessage(plat::OpenPopupBar(), WM_COMMAND, 1809, 0);
  Pump();
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP, Command(1809)}));
  heard_.clear();
  // A keypad digit chooses the item of that number.
  Key(VK_F2);
  // A digit arrives as a character rather than a key stroke, so Key() does not fit here. It
  // chooses at once, without Return.
  plat::detail::PostCharacter(u'4');
  Pump();
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP, Command(1808)}));
}

TEST_F(MenuBars, ThePopupIsDrivenByThePointer) {
  ASSERT_EQ(KLCreateMenuBars(3), 0);
  KLShowMenuBar(7802);
  const plat::ScreenSize size = plat::GetScreenSize();
  // A click on the right label opens the popup; its release reaches no window.
  plat::detail::PostPointer(plat::PointerKind::Down, size.width - 10, size.height - 8);
  plat::detail::PostPointer(plat::PointerKind::Up, size.width - 10, size.height - 8);
  Pump();
  // The popup is still open after the release, so letting go over the label neither closes it nor
  // chooses an item.
  ASSERT_EQ(plat::OpenPopupBar(), gKLApp.menuBars[2]);
  // "Exit" is the lowest item, just above the soft-key bar.
  plat::detail::PostPointer(plat::PointerKind::Down, size.width - 30, size.height - 20 - 10);
  // The soft-key bar is 20 lines high and the point lies 10 lines above it: on a 176 x 220 screen
  // that is (146, 190).
  plat::detail::PostPointer(plat::PointerKind::Up, size.width - 30, size.height - 20 - 10);
  Pump();
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP, Command(1816)}));
  // Press and release both belong to the menu, even though the popup is gone once the item is
  // chosen; the game must not see half a tap.
  EXPECT_EQ(velbrin::test::CallCount("AppPenEvent"), 0);
  heard_.clear();
  // A click outside the popup closes it.
  plat::detail::PostPointer(plat::PointerKind::Down, size.width - 10, size.height - 8);
  plat::detail::PostPointer(plat::PointerKind::Up, size.width - 10, size.height - 8);
  Pump();
  plat::detail::PostPointer(plat::PointerKind::Down, 5, 40);
  plat::detail::PostPointer(plat::PointerKind::Up, 5, 40);
  Pump();
  EXPECT_EQ(HeardIds(), (std::vector<uint32_t>{WM_INITMENUPOPUP, WM_EXITMENULOOP}));
  // The point (5, 40) lies over the owner's window, yet the click is used up by closing the popup
  // and does not reach the game as a pen event.
  EXPECT_EQ(velbrin::test::CallCount("AppPenEvent"), 0);
}

// Each operation is called once and must reach both bars of the table, not just the current one.
TEST_F(MenuBars, ButtonOperationsActOnTheTableUpToItsFirstGap) {
  ASSERT_EQ(KLCreateMenuBars(2), 0);
  EXPECT_EQ(KLAddMenuBarBitmap(199, 5, 16, 16), 0);
  EXPECT_EQ(KLInsertMenuBarSeparator(3), 0);
  // Positions 3 and 4 lie past the end of the empty button lists. The separator and the button
  // land at 0 and 1, so a position beyond the end appends.
  EXPECT_EQ(KLInsertMenuBarButton(4, 6, 1853), 0);
  // The button is found by its command, not its position; its image changes from 6 to 7.
  EXPECT_EQ(KLSetMenuBarButtonImage(1853, 7), 0);
  for (int i = 0; i < 2; ++i) {
    const plat::MenuBarInfo* info = plat::GetMenuBarInfo(gKLApp.menuBars[i]);
    ASSERT_EQ(info->buttons.size(), 2u);
    EXPECT_TRUE(info->buttons[0].separator);
    EXPECT_EQ(info->buttons[1].command, 1853);
    EXPECT_EQ(info->buttons[1].image, 7);
    EXPECT_EQ(info->bitmapImages, 5);
  }
  // An empty table: the current bar alone.
  for (KLWindow& slot : gKLApp.menuBars) slot = 0;
  // With slot 0 empty there is no table to walk, so the insert below acts on this bar, which
  // became current when it was made.
  ASSERT_EQ(KLCreateMenuBar(window_, 7820), 0);
  EXPECT_EQ(KLInsertMenuBarButton(0, 1, 1801), 0);
  EXPECT_EQ(plat::GetMenuBarInfo(KLGetMenuBar())->buttons.size(), 1u);
}

TEST_F(MenuBars, ABarGoesWithItsOwner) {
  ASSERT_EQ(KLCreateMenuBars(1), 0);
  // Copied first, so the checks do not depend on what the teardown does with the slot.
  const KLWindow bar = gKLApp.menuBars[0];
  plat::DestroyWindow(window_);
  EXPECT_FALSE(plat::IsWindow(bar));
  // Looking up a handle whose bar is gone gives null.
  EXPECT_EQ(plat::GetMenuBarInfo(bar), nullptr);
}

}  // namespace

namespace {

// Written by the setupMenuBar callback and cleared at the start of the test, so an old value
// cannot satisfy the check.
KLWindow gHandedBar = 0;

// Sets its callbacks before the window exists, because the bar is made and handed over inside
// KLCreateMainWindow.
TEST(InitialMenuBar, IsMadeWithTheWindowAndHandedToTheSetup) {
  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  ASSERT_TRUE(platform.started());
  velbrin::test::ResetTestApp();
  gHandedBar = 0;
  App().configure = [](KLAppDescription* d) {
    d->userKeyStringId = 7422;
    d->installKeyStringId = 7423;
    d->classNameStringId = 7421;
    d->titleStringId = 7420;
    d->initialMenuBarId = 7802;
    return KLStatus{0};
  };
  App().setupMenuBar = [](KLWindow bar) {
    gHandedBar = bar;
    // Inserting from inside the callback works only if the bar can already be found by the button
    // operations; the size check below shows that the button reached the bar handed over.
    KLInsertMenuBarButton(0, 6, 1853);
  };
  velbrin::test::ConfigureTestApp(&gKLApp);
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
  EXPECT_NE(gHandedBar, 0u);
  EXPECT_EQ(KLGetMenuBar(), gHandedBar);
  const plat::MenuBarInfo* info = plat::GetMenuBarInfo(gHandedBar);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->id, 7802);
  EXPECT_EQ(info->owner, KLGetMainWindow());
  EXPECT_EQ(info->buttons.size(), 1u);
  EXPECT_EQ(plat::detail::ShownBarOf(KLGetMainWindow()), gHandedBar);
  KLStopApplication();
  velbrin::test::ResetTestApp();
}

}  // namespace
