// The sound-settings dialog: the levels it opens at, what moving them stores, the spinner's
// empty first entry, the pointer-driven template, and closing when another program comes
// to the front.
#include <gtest/gtest.h>

#include "audio/music.h"
#include "audio/sound.h"
#include "audio/sound_state.h"
#include "audio/wave_out_device.h"
#include "framework/kl_app.h"
#include "framework/kl_sound_settings.h"
#include "platform/internal/dialog_template.h"
#include "platform/plat_dialog.h"
#include "platform/plat_probes.h"
#include "tests/framework/dialog_driver.h"
#include "tests/framework/main_window_fixture.h"

namespace {

using velbrin::test::DialogDriver;
using velbrin::test::DialogStep;
using velbrin::test::MainWindowTest;

// In the key-driven template each level has a track bar, a list and a spinner, while the
// pointer-driven one has track bars without the lists.
constexpr int kMusicTrack = 116, kMusicList = 114, kMusicSpinner = 115;
constexpr int kEffectsTrack = 119, kEffectsList = 117;

// Sends a query that needs no parameters. A control that is absent from the open template reads as
// 0, which the pointer test relies on.
int Get(KLWindow dialog, int id, uint32_t message) { return plat::SendDlgItemMessage(dialog, id, message, 0, 0); }

// A null device counts as output off. The cast is unchecked, so this holds only while the sound
// device is a WaveOutDevice.
bool OutputOn() {
  auto* device = static_cast<WaveOutDevice*>(gKLAudio.soundDevice);
  return device && device->IsOutputOpen();
}

// Each test starts with both volumes at 256, which is level 4 at 64 per level, so the expected
// numbers below all count from 4.
class SoundSettings : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A fatal failure here ends SetUp, and the test body is then skipped instead of running
    // without a device.
    ASSERT_NE(gKLAudio.soundDevice, nullptr);
    KLSetMusicVolume(256);
    KLSetMusicMute(0);
    KLSetSoundEffectVolume(256);
    KLSetSoundMode(kKLSoundModeOn);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so changed probes do not leak into the next test.
    plat::ResetProbes();
    MainWindowTest::TearDown();
  }
};

TEST_F(SoundSettings, OpensAtTheStoredLevelsAndChangesNothingByOpening) {
  // 300 / 64 is 4 with a remainder, so the track bar shows 4. The spinner shows 5 because its
  // entry 0 is the empty one and level n sits at n + 1.
  KLSetMusicVolume(300);  // between two levels: shown as 4, kept as it is
  DialogDriver driver(window_, {[](KLWindow d) {
                                  EXPECT_EQ(Get(d, kMusicTrack, TBM_GETPOS), 4);
                                  EXPECT_EQ(Get(d, kMusicSpinner, UDM_GETPOS), 5);
                                  EXPECT_EQ(Get(d, kMusicList, LB_GETCOUNT), 10);
                                  EXPECT_EQ(Get(d, kEffectsTrack, TBM_GETPOS), 4);
                                },
                                DialogDriver::Key(VK_F1)});
  // The call returns only after the dialog has closed. The driver must therefore exist beforehand,
  // and its steps run inside this call.
  KLShowSoundSettings(4008);
  EXPECT_EQ(driver.opened(), (std::vector<uint16_t>{6340}));
  EXPECT_EQ(KLGetSoundSettingsValue(), 4008);
  // A dialog that wrote back the level it shows would have stored 4 * 64 = 256 here.
  EXPECT_EQ(KLGetMusicVolume(), 300);
}

TEST_F(SoundSettings, MutedMusicOpensAtZeroAndStaysMuted) {
  // The volume stays set at 256 from SetUp, so a track position of 0 can come only from the mute.
  KLSetMusicMute(1);
  DialogDriver driver(window_, {[](KLWindow d) {
                                  EXPECT_EQ(Get(d, kMusicTrack, TBM_GETPOS), 0);
                                  EXPECT_EQ(Get(d, kMusicSpinner, UDM_GETPOS), 1);
                                  // The track bar's first word of its level.
                                  plat::SendDlgItemMessage(d, kMusicTrack, TBM_SETPOS, 1, 0);
                                },
                                DialogDriver::Key(VK_F1)});
  KLShowSoundSettings(4008);
  EXPECT_EQ(gKLSettings.musicVolume, 0);
  // Applying level 0 must not lift the mute.
  EXPECT_EQ(KLGetMusicMute(), 1);
}

TEST_F(SoundSettings, EffectsDownToZeroAndBackToThree) {
  // Focus starts on the music spinner. Without this key the steps below would move the music level
  // instead.
  std::vector<DialogStep> steps = {DialogDriver::Key(VK_DOWN)};  // the effects spinner
  // Four steps take level 4 to 0, that is from spinner entry 5 to entry 1, just short of the empty
  // entry.
  for (int i = 0; i < 4; ++i) steps.push_back(DialogDriver::Key(VK_LEFT));
  steps.push_back([](KLWindow d) {
    EXPECT_EQ(Get(d, kEffectsTrack, TBM_GETPOS), 0);
    // Checked while the dialog is still open: a move is stored at once and does not wait for the
    // close.
    EXPECT_EQ(gKLSettings.effectVolume, 0);
    EXPECT_EQ(KLGetSoundMode(), kKLSoundModeOff);
    EXPECT_EQ(KLGetSoundEffectVolume(), 0);
  });
  // Three steps up from 0 give level 3, stored as 3 * 64 = 192, and leaving 0 switches the sound
  // mode back on.
  for (int i = 0; i < 3; ++i) steps.push_back(DialogDriver::Key(VK_RIGHT));
  steps.push_back(DialogDriver::Key(VK_F1));
  DialogDriver driver(window_, steps);
  KLShowSoundSettings(4008);
  EXPECT_EQ(gKLSettings.effectVolume, 192);
  EXPECT_EQ(KLGetSoundMode(), kKLSoundModeOn);
  EXPECT_EQ(KLGetMusicVolume(), 256);  // the other level is untouched
}

TEST_F(SoundSettings, TheSpinnersEmptyFirstEntryIsNoLevel) {
  // Setting the volume directly leaves the sound mode on, unlike moving the dialog to level 0. The
  // last checks depend on that difference.
  KLSetSoundEffectVolume(0);  // level 0: the spinner at 1
  DialogDriver driver(window_, {DialogDriver::Key(VK_DOWN), DialogDriver::Key(VK_LEFT),
                                [](KLWindow d) {
                                  // The list does move from entry 1 to the empty entry 0, but the
                                  // track bar stays at 0 and does not go to -1.
                                  EXPECT_EQ(Get(d, kEffectsList, LB_GETCURSEL), 0);
                                  EXPECT_EQ(Get(d, kEffectsTrack, TBM_GETPOS), 0);
                                },
                                DialogDriver::Key(VK_F1)});
  KLShowSoundSettings(4008);
  // Had the empty entry been applied as level 0, the mode would now be off, as in the test above.
  EXPECT_EQ(KLGetSoundMode(), kKLSoundModeOn);  // nothing was applied
  EXPECT_EQ(gKLSettings.effectVolume, 0);
}

TEST_F(SoundSettings, MusicLevelsReachTheStoreAndTheMute) {
  // Two steps up from level 4 give level 6, and 6 * 64 = 384.
  DialogDriver driver(window_, {DialogDriver::Key(VK_RIGHT), DialogDriver::Key(VK_RIGHT),
                                [](KLWindow) { EXPECT_EQ(KLGetMusicVolume(), 384); }, DialogDriver::Key(VK_F1)});
  KLShowSoundSettings(4008);
  EXPECT_EQ(gKLSettings.musicVolume, 384);
  // Each round opens a new dialog and goes down one level: 320, 256, 192, 128, 64, 0. Every
  // opening must read back exactly the level the previous one stored, or the count would not end
  // at 0.
  for (int level = 6; level > 0; --level) {
    DialogDriver down(window_, {DialogDriver::Key(VK_LEFT), DialogDriver::Key(VK_F1)});
    KLShowSoundSettings(4008);
  }
  EXPECT_EQ(gKLSettings.musicVolume, 0);
  // Reaching level 0 through the dialog also sets the mute.
  EXPECT_EQ(KLGetMusicMute(), 1);
}

TEST_F(SoundSettings, PointerPhonesGetTheTrackBarsAlone) {
  // The platform type must be set before the dialog opens, since it decides which template is
  // loaded.
  plat::SetPlatformType(u"PocketPC");
  DialogDriver driver(window_, {[](KLWindow d) {
                                  EXPECT_EQ(plat::GetFocusedItem(d), kMusicTrack);
                                  EXPECT_EQ(Get(d, kMusicList, LB_GETCOUNT), 0);  // no such list
                                },
                                DialogDriver::Key(VK_LEFT), DialogDriver::Command(7821)});
  KLShowSoundSettings(4008);
  EXPECT_EQ(driver.opened(), (std::vector<uint16_t>{6343}));
  // One step left on the focused track bar goes from 4 to 3, so 192 is stored.
  EXPECT_EQ(gKLSettings.musicVolume, 192);
}

TEST_F(SoundSettings, AnotherProgramInFrontClosesItWithOutputOff) {
  ASSERT_TRUE(OutputOn());
  // There is no closing key among the steps. Losing the focus has to end the dialog, or the call
  // below would not return.
  DialogDriver driver(window_, {[](KLWindow) { plat::detail::ApplicationFocus(false); }});
  KLShowSoundSettings(4008);
  EXPECT_EQ(driver.stepsRun(), 1u);
  EXPECT_FALSE(OutputOn());
  EXPECT_FALSE(plat::IsDialog(plat::GetActiveWindow()));
  // Getting the focus back must reopen the output without any call from the test.
  plat::detail::ApplicationFocus(true);  // the main window is active again
  EXPECT_TRUE(OutputOn());
}

// Opened by a command that came while another dialog was open, it gives the keys back to that
// dialog when it closes; over the main window it makes the main window active again.
TEST_F(SoundSettings, ClosingGivesTheKeysBackToTheWindowItOpenedOver) {
  KLWindow outer = 0;
  int opened = 0;
  // The single step is expected to run twice, nested: the first run opens the second dialog, and
  // the second run only ends it.
  DialogDriver driver(window_, {[&](KLWindow d) {
                        if (++opened == 1) {
                          // Saved before the nested call, because the checks after it compare
                          // against the first dialog.
                          outer = d;
                          // Returns once the inner dialog has ended itself, so the two checks
                          // below see the state just after its close.
                          KLShowSoundSettings(4008);  // over the first
                          EXPECT_EQ(plat::GetActiveWindow(), outer);
                          EXPECT_EQ(plat::GetFocus(), outer);
                        }
                        // Both runs arrive here, the inner dialog first and then the outer one.
                        plat::EndDialog(d, IDOK);
                      }});
  KLShowSoundSettings(4008);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(plat::GetActiveWindow(), window_);
  EXPECT_EQ(plat::GetFocus(), window_);
}

}  // namespace

namespace {

// Reads the templates directly and opens no dialog, so the positions are those stated in the
// template.
TEST(SoundSettingsLayout, EachLabelStandsOverTheLeftEdgeOfItsSlider) {
  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  // The spinner lists of the key-driven template, the track bars of the pointer-driven one.
  for (const auto& [templateId, musicSlider, effectsSlider] :
       {std::tuple{6340, kMusicList, kEffectsList}, std::tuple{6343, kMusicTrack, kEffectsTrack}}) {
    SCOPED_TRACE(templateId);
    const std::optional<plat::detail::DialogTemplate> t = plat::detail::LoadDialogTemplate(templateId);
    // The optional must hold a value before the lambda below dereferences it.
    ASSERT_TRUE(t);
    // An up-down control with the wanted id is passed over, so the rectangle compared is never
    // that of the arrows. The lambda returns a value, which rules out ASSERT, so a missing control
    // is recorded as a failure and a default one is returned.
    auto control = [&](int id) {
      for (const plat::detail::ControlTemplate& c : t->controls) {
        if (c.id == id && c.kind != plat::detail::ControlKind::UpDown) return c;
      }
      ADD_FAILURE() << "no control " << id;
      return plat::detail::ControlTemplate{};
    };
    for (const auto& [label, slider] : {std::pair{103, musicSlider}, std::pair{104, effectsSlider}}) {
      const plat::detail::ControlTemplate l = control(label), s = control(slider);
      EXPECT_EQ(l.x, s.x) << label;
      // The label's bottom edge may lie from 0 to 6 units above the slider's top. For a slider at
      // y 40, a bottom edge from 34 to 40 passes.
      EXPECT_LE(l.y + l.height, s.y) << label;
      EXPECT_GE(l.y + l.height, s.y - 6) << label << " stands too far above its slider";
    }
    EXPECT_EQ(control(musicSlider).width, control(effectsSlider).width);
  }
}

}  // namespace
