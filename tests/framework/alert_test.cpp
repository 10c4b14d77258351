// Alerts from four-field strings: fields, icons, buttons, answers and refusals.
#include <gtest/gtest.h>

#include <string>

#include "framework/kl_alert.h"
#include "platform/plat_alert.h"
#include "platform/plat_resources.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

// Replaces the platform's alert answerer with one that records the id, source text and style bits
// it is handed and then returns answer_. A test sets answer_, calls KLAlert with a string id, and
// checks both the returned number and the recorded style. The answerer lives outside the fixture
// and holds its this pointer, so TearDown has to remove it before the fixture goes away.
class Alerts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    plat::SetAlertAnswerer([this](uint16_t id, std::u16string_view source, uint32_t style) {
      ++shown_;
      id_ = id;
      source_ = source;
      style_ = style;
      return answer_;
    });
  }
  void TearDown() override { plat::SetAlertAnswerer(nullptr); }

  // Declared before platform_, which is built from it: members are initialised in this order and
  // destroyed in the reverse one.
  TempDir dir_;
  HeadlessPlatform platform_{dir_};
  int answer_ = IDOK;
  int shown_ = 0;
  uint16_t id_ = 0;
  std::u16string source_;
  uint32_t style_ = 0;
};

TEST_F(Alerts, YesNoAnswers) {
  answer_ = IDYES;
  EXPECT_EQ(KLAlert(1000), 0);
  EXPECT_EQ(style_ & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(style_ & MB_ICONMASK, MB_ICONQUESTION);
  EXPECT_TRUE(style_ & MB_SETFOREGROUND);
  EXPECT_EQ(id_, 1000);
  EXPECT_EQ(source_, u"CONFIRMATION|Abandon Game|Do you want to abandon the current game?|YesNo");
  answer_ = IDNO;
  // The result is the button's place, not its id: Yes gives 0 and No gives 1.
  EXPECT_EQ(KLAlert(1000), 1);
}

TEST_F(Alerts, OkCancelAnswers) {
  answer_ = IDOK;
  EXPECT_EQ(KLAlert(1003), 0);
  EXPECT_EQ(style_ & MB_TYPEMASK, MB_OKCANCEL);
  answer_ = IDCANCEL;
  EXPECT_EQ(KLAlert(1003), 1);
}

TEST_F(Alerts, AnyOtherButtonWordGivesOneOkWithItsIcon) {
  EXPECT_EQ(KLAlert(4006), 0);  // ERROR … Exit
  EXPECT_EQ(style_ & MB_TYPEMASK, MB_OK);
  EXPECT_EQ(style_ & MB_ICONMASK, MB_ICONHAND);
}

TEST_F(Alerts, WordsInAnyCase) {
  plat::AddString(60000, u"warning|Careful|Mind the gap.|yesno");
  answer_ = IDNO;
  EXPECT_EQ(KLAlert(60000), 1);
  EXPECT_EQ(style_ & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(style_ & MB_ICONMASK, MB_ICONEXCLAMATION);
  plat::AddString(60001, u"Information|Note|Hello|OkCaNcEl");
  answer_ = IDCANCEL;
  EXPECT_EQ(KLAlert(60001), 1);
  EXPECT_EQ(style_ & MB_ICONMASK, MB_ICONASTERISK);
  plat::AddString(60002, u"Chatter|Note|Hello|OK");
  // answer_ is still IDCANCEL here, and gives 1 even with the single OK button.
  EXPECT_EQ(KLAlert(60002), 1);
  EXPECT_EQ(style_ & MB_ICONMASK, 0u);
}

TEST_F(Alerts, RefusedWithoutShowing) {
  plat::AddString(60010, u"ERROR|Only three|fields");
  // With the empty field dropped only three are left, so it is refused just as 60010 is.
  plat::AddString(60011, u"ERROR||empty title skipped|OK");  // the empty field is skipped
  EXPECT_EQ(KLAlert(60010), -1);
  EXPECT_EQ(KLAlert(60011), -1);
  EXPECT_EQ(KLAlert(4010), -1);  // no such string
  EXPECT_EQ(shown_, 0);
}

TEST_F(Alerts, RunsOfSeparatorsCountAsOne) {
  // Leading, doubled and trailing separators add no fields, so exactly four remain.
  plat::AddString(60020, u"||INFORMATION||Title|||Text|OK|");
  EXPECT_EQ(KLAlert(60020), 0);
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(style_ & MB_ICONMASK, MB_ICONASTERISK);
}

TEST_F(Alerts, AnAnswerOutsideTheButtonsGivesMinusOne) {
  // Neither IDYES nor IDNO, so there is no button place to return.
  answer_ = 0;  // nothing could be shown
  EXPECT_EQ(KLAlert(1000), -1);
}

TEST_F(Alerts, BuildDetails) {
  // The arguments are date then time, while the text shows the time first.
  KLShowBuildDetails(u"Jan 26 2006", u"11:10:08");
  EXPECT_EQ(source_,
            u"NONE|Build Details|Wexa Build:\n15:01:11\nJan 12 2006\n\nApplication Build:\n11:10:08\nJan 26 2006|OK");
  EXPECT_TRUE(style_ & MB_TOPMOST);
}

}  // namespace
