// The soak: the whole game on the headless platform played by a seeded random player for a
// number of frames (all three game types, moves, bombs, undo, pause, menus, dialogs and
// alerts), the rules' invariants checked after every frame and the resident memory watched.
// velbrin_soak [FRAMES [SEED]]; 20000 frames and seed 1 unless given.
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/kl_records.h"
#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_alert.h"
#include "platform/plat_clock.h"
#include "platform/plat_dialog.h"
#include "platform/plat_window.h"
#include "tests/support/headless.h"

namespace {

std::mt19937 gRandom;

int Pick(int count) { return static_cast<int>(gRandom() % static_cast<uint32_t>(count)); }

void Key(uint32_t key) {
  plat::detail::PostKey(key, true);
  plat::detail::PostKey(key, false);
}

void Command(uint16_t id) { plat::PostMessage(gKLContext.mainWindow, WM_COMMAND, id, 0); }

// A press and release on board cell (column, row), in device-screen pixels.
void TapCell(int column, int row) {
  const int x = column * 16 + 18;
  const int y = row * 16 + 31 + 20;
  plat::detail::PostPointer(plat::PointerKind::Down, x, y);
  plat::detail::PostPointer(plat::PointerKind::Up, x, y);
}

int CellWhere(bool atom) {
  int cells[kBoardCells];
  int n = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    if ((gGameRecord.board[i] > 0) == atom) cells[n++] = i;
  }
  return n == 0 ? -1 : cells[Pick(n)];
}

// A move as a player makes one: an atom, then an empty cell.
void TryAMove() {
  const int from = CellWhere(true);
  const int to = CellWhere(false);
  if (from < 0 || to < 0) return;
  TapCell(from / kBoardRows, from % kBoardRows);
  TapCell(to / kBoardRows, to % kBoardRows);
}

// The player's hand on one frame; most frames it waits for the board.
void PlayOneFrame(int* gamesStarted) {
  const uint32_t state = KLGetState();
  const int roll = Pick(1000);
  if (state == StatePlaying && roll < 60) {
    TryAMove();
  } else if (state == StatePlaying && roll < 64) {
    plat::detail::PostCharacter(u'1');  // the bombs
  } else if (roll < 68) {
    if (Pick(2) == 0) {
      Command(kCommandUndoMove);
    } else {
      plat::detail::PostCharacter(u'3');
    }
  } else if (roll < 71) {
    Key(VK_PAUSE);
  } else if (roll < 73) {
    Key(static_cast<uint32_t>(Pick(2) == 0 ? VK_F1 : VK_F2));  // a soft key: a popup opens
  } else if (roll < 78) {
    static const uint32_t keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_RETURN, VK_ESCAPE};
    Key(keys[Pick(6)]);
  } else if (roll < 80) {
    static const uint16_t commands[] = {kCommandPause,   kCommandOptions,        kCommandInstructions,
                                        kCommandAbout,   kCommandViewHighScores, kCommandEffects,
                                        kCommandMusic,   kCommandSoundSettings,  kCommandBombOnResume,
                                        kCommandAbandon, kCommandResetHighScores};
    Command(commands[Pick(static_cast<int>(std::size(commands)))]);
  } else if (roll < 81) {
    static const char16_t letters[] = {u'a', u'e', u'u', u'g', u'5', u'7'};
    plat::detail::PostCharacter(letters[Pick(6)]);
  } else if (state != StatePlaying && state != StatePaused && roll < 100) {
    // Every game type in turn, from wherever the player is.
    gGameOptions.gameType = static_cast<GameType>((*gamesStarted)++ % 3);
    Command(kCommandNew);
  }
}

// The dialog on top, and since when (or the last Back pressed on it).
plat::Window gOpenDialog = 0;
int gBacksPressed = 0;
long gDialogsClosed = 0;
uint32_t gDialogOpenedAt = 0;

// Dialogs get a few keys and a name for a name box, then the left soft key (Done) or Back.
void AnswerDialog(plat::Window, uint16_t) {
  for (int i = Pick(4); i > 0; --i) {
    static const uint32_t keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    Key(keys[Pick(4)]);
  }
  for (char16_t c : std::u16string(u"Soak")) plat::detail::PostCharacter(c);
  Key(Pick(5) == 0 ? VK_ESCAPE : VK_F1);
}

// A player facing a dialog that is still open a second later (a popup menu took the keys,
// or it opened without a word to the hook) presses Back, once a second, until it closes.
void PressBackOnAStuckDialog(uint32_t now) {
  const plat::Window top = plat::detail::TopWindow();
  if (top == 0 || !plat::IsDialog(top)) {
    gOpenDialog = 0;
    return;
  }
  if (top != gOpenDialog) {
    gOpenDialog = top;
    gBacksPressed = 0;
    gDialogOpenedAt = now;
  } else if (now - gDialogOpenedAt >= 1000) {
    gDialogOpenedAt = now;
    Key(VK_ESCAPE);
    // Keys that do not reach it for five seconds: the dialog is closed as cancelled, and the run
    // fails at its end.
    if (++gBacksPressed >= 5) {
      gBacksPressed = 0;
      ++gDialogsClosed;
      plat::EndDialog(top, IDCANCEL);
    }
  }
}

int AnswerAlert(uint16_t, std::u16string_view, uint32_t style) {
  switch (style & MB_TYPEMASK) {
    case MB_YESNO: return Pick(2) == 0 ? IDYES : IDNO;
    case MB_OKCANCEL: return Pick(2) == 0 ? IDOK : IDCANCEL;
    default: return IDOK;
  }
}

long ResidentKiB() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool Fail(long frame, const char* what) {
  std::fprintf(stderr, "velbrin_soak: frame %ld: %s (state %u, score %d, phase %d)\n", frame, what,
               static_cast<unsigned>(KLGetState()), static_cast<int>(gGameRecord.score),
               static_cast<int>(gGameRecord.phase));
  return false;
}

bool Soak(long frames) {
  int gamesStarted = 0;
  long moves = 0, warmKiB = 0, peakKiB = 0;
  const long warmUp = frames / 10;
  for (long frame = 1; frame <= frames; ++frame) {
    PlayOneFrame(&gamesStarted);
    plat::AdvanceClock(10u * static_cast<uint32_t>(gKLRunState.frameInterval));
    // A game on the board (playing or paused) is one the rules could go on with at any frame.
    const uint32_t state = KLGetState();
    if ((state == StatePlaying || state == StatePaused) && !GameRecordIsSound(gGameRecord)) {
      return Fail(frame, "the game record is not sound");
    }
    if (state == StatePlaying && gGameRecord.phase == PhaseMoving) ++moves;
    if (frame % 1000 == 0 || frame == frames) {
      const long kib = ResidentKiB();
      if (frame <= warmUp || warmKiB == 0) warmKiB = kib;
      if (kib > peakKiB) peakKiB = kib;
    }
  }
  const long finalKiB = ResidentKiB();
  std::printf(
      "velbrin_soak: %ld frames, %d games started, %ld frames of travel; resident memory "
      "%ld KiB after the warm-up, %ld KiB at the end, %ld KiB at the peak; %ld dialogs closed "
      "unanswered\n",
      frames, gamesStarted, moves, warmKiB, finalKiB, peakKiB, gDialogsClosed);
  if (gamesStarted < 3) return Fail(frames, "not every game type was played");
  if (gDialogsClosed > 0) return Fail(frames, "a dialog stopped getting the keys");
  // Flat: what a long run holds beyond the warm-up is no more than a few pages of slack.
  if (finalKiB - warmKiB > 8 * 1024) return Fail(frames, "resident memory grew by more than 8 MiB");
  return true;
}

}  // namespace

// Under AddressSanitizer the freed memory it holds back grows the resident size for a long
// while; a small quarantine keeps that size telling what the game itself holds. The runtime
// looks the function up by this reserved name.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "quarantine_size_mb=4";
}

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  if (frames <= 0 || argc > 3) {
    std::fprintf(stderr, "usage: velbrin_soak [FRAMES [SEED]]\n");
    return 2;
  }
  gRandom.seed(static_cast<uint32_t>(seed));
  bool passed = false;
  {
    velbrin::test::TempDir dir;
    velbrin::test::HeadlessPlatform platform(dir);
    if (!platform.started()) return Fail(0, "the headless platform did not start"), 1;
    KLSetAppCallbacks(GameAppCallbacks());
    plat::SetAlertAnswerer(AnswerAlert);
    plat::SetDialogOpenedHook(AnswerDialog);
    const int listener = plat::AddClockListener(PressBackOnAStuckDialog);
    AppConfigure(&gKLApp);
    if (KLCreateMainWindow(nullptr, 1) != 0) return Fail(0, "the main window did not open"), 1;
    passed = Soak(frames);
    KLStopApplication();
    plat::RemoveClockListener(listener);
    plat::SetDialogOpenedHook(nullptr);
    plat::SetAlertAnswerer(nullptr);
    GameResetStore();
  }
  return passed ? 0 : 1;
}
