// A tall window (a phone's screen, a shell's maximised window) on the SDL backend: the device
// screen takes the window's shape and fills it, the framework scales the game into it, touch
// maps back through both at the game screen's corners and at every board cell, and turning
// the window chooses again, an open dialog placed anew each time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/screen.h"
#include "platform/internal/dialog_engine.h"
#include "platform/internal/soft_key_bar.h"
#include "platform/plat_screen.h"
#include "tests/sdl/game_on_sdl.h"

namespace {

using velbrin::test::GameOnSdl;
using velbrin::test::TempDir;
using velbrin::test::TouchStep;

// Each window size plays one long list of steps through a single run of the game: title, board,
// drag, selection, popup, dialog, then turning the window and back. The order matters, since each
// step starts from the state the one before it left. Taps are checked by comparing the pen events
// the game received with the game pixels aimed at. Misses and screenshot paths gather in locals
// that the steps capture by reference, and they are judged after Play returns, so a missed tap
// does not stop the run.
constexpr uint32_t kSoundSettings = 1854;
// The dump names read below spell this number out as ".116.trackbar"; the two must change
// together.
constexpr int kMusicTrack = 116;

struct Portrait {
  const char* name;
  int windowW, windowH;
  int screenW, screenH;  // the device screen it gets
};

class PortraitScreen : public ::testing::TestWithParam<Portrait> {};

// Where the screenshots go: VELBRIN_SHOTS_DIR when set (to look at them), else the test's own
// folder.
std::string ShotPath(const TempDir& dir, const std::string& name) {
  // A variable that is set but empty counts as unset.
  const char* shots = std::getenv("VELBRIN_SHOTS_DIR");
  return (shots && *shots ? std::string(shots) : dir.path()) + "/" + name + ".png";
}

bool ScreenIs(int width, int height) {
  const plat::ScreenSize s = plat::GetScreenSize();
  const plat::detail::ClientArea area = plat::detail::GetClientArea();
  // Asks for the framework's record as well as the platform's size, so a step waiting on this goes
  // on only when both have followed a resize.
  return s.width == width && s.height == height && gKLScreen.deviceWidth == area.width &&
         gKLScreen.deviceHeight == area.height;
}

// Taps each game pixel of `points` and says which did not reach the game as that pixel.
std::string MappedBack(GameOnSdl& game, const std::vector<std::pair<int, int>>& points) {
  std::string wrong;
  // Not reset between points: the events are walked once, in the order of the taps, and each point
  // continues after the release that ended the one before. A point that is never found uses up the
  // events, so all points after it are listed too.
  size_t at = 0;
  for (const auto& [x, y] : points) {
    bool pressed = false, released = false;
    for (; at < game.pens().size() && !released; ++at) {
      const GameOnSdl::Pen& p = game.pens()[at];
      pressed = pressed || (p.kind == 1 && p.x == x && p.y == y);
      // A release counts only after a press on the same pixel.
      released = pressed && p.kind == 0 && p.x == x && p.y == y;
    }
    if (!released) wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
  return wrong;
}

TEST_P(PortraitScreen, FillsTheWindowAndMapsTouchBack) {
  const Portrait& p = GetParam();
  TempDir dir;
  GameOnSdl game(dir, p.windowW, p.windowH);
  ASSERT_TRUE(game.started());
  std::vector<std::pair<int, int>> corners = {
      {0, 0}, {kKLGameWidth - 1, 0}, {0, kKLGameHeight - 1}, {kKLGameWidth - 1, kKLGameHeight - 1}};
  std::vector<std::pair<int, int>> cells;
  for (int row = 0; row < 8; ++row) {
    // Cells are 16 pixels square from (16, 29), and the 8 aims at the middle: the first cell gives
    // (24, 37), the last (152, 149).
    for (int column = 0; column < 9; ++column) cells.push_back({16 + 16 * column + 8, 29 + 16 * row + 8});
  }
  std::string wrong;
  std::vector<std::string> shots;
  // A few turns first, so that the frames have drawn what the state shows, and it is presented.
  auto settle = [](const char* what) {
    // Shared, because the counter must outlive this call and stay one counter when the
    // std::function is copied. Thirty turns are about 300 ms.
    auto turns = std::make_shared<int>(0);
    return TouchStep{what, nullptr, [turns] { return ++*turns >= 30; }};
  };
  auto shoot = [&](const std::string& what) {
    const std::string path = ShotPath(dir, std::string("portrait-") + p.name + "-" + what);
    if (!game.SaveWindow(path)) game.Fail("cannot write " + path);
    shots.push_back(path);
  };
  auto tapAll = [&](const std::vector<std::pair<int, int>>& points) {
    // Cleared first, so that the check sees only the events of these taps; they are all pushed
    // within one turn.
    game.pens().clear();
    for (const auto& [x, y] : points) game.TapGame(x, y);
  };
  auto checkAll = [&](const std::vector<std::pair<int, int>>& points, const std::string& where) {
    const std::string missed = MappedBack(game, points);
    if (!missed.empty()) wrong += where + ":" + missed + "\n";
    // Holds even when taps were missed: the misses are kept for the end and the steps go on.
    return true;
  };
  // Set by the drag step and used by the next one, which must lift the finger at the pixel where
  // the drag stopped.
  plat::detail::ClientArea lift{};
  int level = 0;
  std::vector<TouchStep> steps = {
      {"the title on a screen of the window's shape", nullptr,
       [&] { return game.Value("game.screen") == "title" && ScreenIs(p.screenW, p.screenH); }},
      {"the game screen's corners", [&] { tapAll(corners); }, [&] { return checkAll(corners, "title corners"); }},
      settle("the title settles"),
      {"the title looked at", [&] { shoot("title"); }, nullptr},
      {"the Easy Game button starts a game", [&] { game.TapGame(42, 109); },
       [&] { return game.Value("game.screen") == "playing"; }},
      {"every board cell", [&] { tapAll(cells); },
       [&] {
         // The taps played too: the last ones wait until the atoms they moved have landed.
         return game.pens().size() >= 2 * cells.size() && checkAll(cells, "board cells");
       }},
      {"the board settles", nullptr, [&] { return game.Number("game.phase") == 0; }, 3000},
      {"a finger drags a path preview",
       [&] {
         // The first atom, and the free cell farthest along a free way from it: the board the
         // taps left differs from run to run, and a cell walled off by atoms takes no path.
         std::string board;
         // Joins the rows into one string, so that a cell's index is row * 9 + column.
         for (int row = 0; row < 8; ++row) board += game.Value("game.board" + std::to_string(row));
         const int atom = static_cast<int>(board.find_first_of("123456789"));
         const auto isFree = [&](int i) { return board[i] < '1' || board[i] > '9'; };
         // A breadth-first search from the atom: reach holds the steps to each cell, with -1 for
         // one not reached yet.
         std::vector<int> reach(board.size(), -1), queue{atom};
         reach[atom] = 0;
         int far = atom;
         // By index, since the queue grows while it is walked.
         for (size_t next = 0; next < queue.size(); ++next) {
           const int i = queue[next];
           if (reach[i] > reach[far]) far = i;
           const int x = i % 9, y = i / 9;
           for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
             const int nx = x + dx, ny = y + dy, n = ny * 9 + nx;
             // The column is tested before reach is read, because an index alone would wrap:
             // column 9 of row 0 is index 9, the first cell of row 1.
             if (nx < 0 || nx > 8 || ny < 0 || ny > 7 || reach[n] >= 0 || !isFree(n)) continue;
             reach[n] = reach[i] + 1;
             queue.push_back(n);
           }
         }
         // A neighbouring cell would be too near for the step's check, which wants a path length
         // above 1.
         if (reach[far] < 2) return game.Fail("no free cell two steps or more from the first atom");
         const auto from = game.DevicePixelOfGame(16 + 16 * (atom % 9) + 8, 29 + 16 * (atom / 9) + 8);
         lift = game.DevicePixelOfGame(16 + 16 * (far % 9) + 8, 29 + 16 * (far / 9) + 8);
         game.Finger(1, from.x, from.y);
         game.Finger(2, lift.x, lift.y);
       },
       [&] { return game.Number("game.phase") == 4 && game.Number("game.pathLength") > 1; }},
      {"the finger lifts: the atom travels", [&] { game.Finger(0, lift.x, lift.y); },
       [&] { return game.Number("game.phase") == 0 && game.Number("play.undoAvailable") == 1; }, 3000},
      {"a tap selects an atom",
       [&] {
         // Read again, since the atom that travelled has changed the board.
         std::string board;
         for (int row = 0; row < 8; ++row) board += game.Value("game.board" + std::to_string(row));
         const int atom = static_cast<int>(board.find_first_of("123456789"));
         game.TapGame(16 + 16 * (atom % 9) + 8, 29 + 16 * (atom / 9) + 8);
       },
       [&] { return game.Number("game.phase") == 1; }},
      settle("the selection settles"),
      {"the selection looked at", [&] { shoot("play"); }, nullptr},
      {"a second tap lets it go",
       [&] { game.TapGame(16 + 16 * game.Number("game.selX") + 8, 29 + 16 * game.Number("game.selY") + 8); },
       [&] { return game.Number("game.phase") == 0; }},
      {"the popup", [&] { game.TapSoftKey(1); }, [&] { return game.Has("popup"); }},
      {"the sound dialog",
       [&] {
         // With no such item nothing is tapped, and the step fails when its turns run out.
         if (const auto item = plat::detail::OpenPopupItemRect(kSoundSettings))
           game.Tap(item->x + item->width / 2, item->y + item->height / 2);
       },
       [&] { return game.Has("dialog") && !game.Has("popup"); }},
      settle("the dialog settles"),
      {"the dialog looked at", [&] { shoot("dialog"); }, nullptr},
      {"turned: a wide window shows the phone's own screen", [&] { game.ResizeWindow(p.windowH, p.windowW); },
       [&] {
         // The dialog is placed again inside the new, narrower client area.
         const auto track = plat::detail::TopDialogControlRect(kMusicTrack);
         // Read on every turn, as both the area and the bar move while the resize is taken in.
         const plat::detail::ClientArea area = plat::detail::GetClientArea();
         return ScreenIs(176, 220) && track && track->x + track->width <= area.x + area.width;
       }},
      {"turned back", [&] { game.ResizeWindow(p.windowW, p.windowH); }, [&] { return ScreenIs(p.screenW, p.screenH); }},
      {"the dialog's track bar by touch after turning",
       [&] {
         const auto track = plat::detail::TopDialogControlRect(kMusicTrack);
         if (!track) return game.Fail("no music track bar");
         // Taps the end away from the present value, so that a touch that works must change it:
         // from 0 the right end should give 8, from anything else the left end should give 0.
         const bool atLeft = game.Number("dialog." + game.Value("dialog") + ".116.trackbar") == 0;
         level = atLeft ? 8 : 0;
         game.Tap(atLeft ? track->x + track->width - 2 : track->x + 1, track->y + track->height / 2);
       },
       [&] { return game.Number("dialog." + game.Value("dialog") + ".116.trackbar") == level; }},
      settle("the turned dialog settles"),
      {"the turned dialog looked at", [&] { shoot("dialog-turned"); }, nullptr},
      {"Done", [&] { game.TapSoftKey(0); }, [&] { return !game.Has("dialog"); }},
      {"the corners after turning back", [&] { tapAll(corners); },
       [&] { return game.pens().size() >= 8 && checkAll(corners, "corners after turning back"); }},
      {"turned again", [&] { game.ResizeWindow(p.windowH, p.windowW); }, [&] { return ScreenIs(176, 220); }},
      {"the corners of the phone's own screen", [&] { tapAll(corners); },
       [&] { return game.pens().size() >= 8 && checkAll(corners, "corners of the wide window"); }},
  };
  // Everything the steps captured by reference is used only inside this call.
  const std::vector<std::string> failures = game.Play(std::move(steps));
  std::string said;
  for (const std::string& f : failures) said += f + "\n";
  EXPECT_TRUE(failures.empty()) << said;
  EXPECT_TRUE(wrong.empty()) << "taps that did not reach the game where they were made:\n" << wrong;
  // The title, the selection, the dialog and the turned dialog.
  EXPECT_EQ(shots.size(), 4u);
}

// Both windows are twice as high as wide and expect the same 180x360 screen, at 2 and at 4 window
// pixels to a device pixel.
INSTANTIATE_TEST_SUITE_P(Windows, PortraitScreen,
                         ::testing::Values(Portrait{"360x720", 360, 720, 180, 360},
                                           Portrait{"720x1440", 720, 1440, 180, 360}),
                         [](const auto& param) { return std::string("w") + param.param.name; });

}  // namespace
