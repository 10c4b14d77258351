// A whole easy game played by touch alone on the SDL backend: finger events pushed into SDL's
// queue (with the mouse events SDL makes of them, which must not count twice) open a popup
// from a soft key, answer a dialog, start a game from the title's button, move atoms by taps
// and by a drag whose path preview follows the finger, undo and bomb from the HUD, and end the
// game and the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/kl_records.h"
#include "game/rules/game_record.h"
#include "platform/internal/dialog_engine.h"
#include "platform/internal/soft_key_bar.h"
#include "tests/sdl/game_on_sdl.h"

namespace {

using velbrin::test::GameOnSdl;
using velbrin::test::TempDir;
using velbrin::test::TouchStep;

constexpr int kColumns = 9, kRows = 8;
constexpr uint32_t kSoundSettings = 1854, kExit = 1816;
constexpr int kMusicTrack = 116;

// The middle of a board cell, in game pixels.
int CellX(int column) { return 16 + 16 * column + 8; }
int CellY(int row) { return 29 + 16 * row + 8; }

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

using Board = std::array<std::string, kRows>;

bool IsAtom(char c) { return c >= '1' && c <= '9'; }

// The free cells an atom at `from` can travel to.
std::vector<Cell> Reachable(const Board& board, Cell from) {
  std::vector<Cell> seen{from};
  std::deque<Cell> queue{from};
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    for (const Cell n : {Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}, Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}}) {
      if (n.x < 0 || n.y < 0 || n.x >= kColumns || n.y >= kRows || IsAtom(board[n.y][n.x])) continue;
      if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
      seen.push_back(n);
      queue.push_back(n);
    }
  }
  seen.erase(seen.begin());
  return seen;
}

// How many cells of the best 2 x 2 square around `to` would hold the colour of the atom from
// `from`: a player who builds molecules scores, and the game lasts long enough to earn bombs.
int Promise(const Board& board, Cell from, Cell to) {
  int best = 0;
  for (int dx = -1; dx <= 0; ++dx) {
    for (int dy = -1; dy <= 0; ++dy) {
      const int left = to.x + dx, top = to.y + dy;
      if (left < 0 || top < 0 || left + 1 >= kColumns || top + 1 >= kRows) continue;
      int same = 0;
      for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
          const Cell c{left + i, top + j};
          same += c == to || (!(c == from) && board[c.y][c.x] == board[from.y][from.x]);
        }
      }
      best = std::max(best, same);
    }
  }
  return best;
}

struct Move {
  Cell from, to;
};

// The move that promises most, or with `filling` the one that promises least, which fills
// the board soon.
std::optional<Move> ChooseMove(const Board& board, bool filling) {
  std::optional<Move> chosen;
  int best = -1;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (!IsAtom(board[y][x])) continue;
      for (const Cell to : Reachable(board, {x, y})) {
        const int promise = filling ? 4 - Promise(board, {x, y}, to) : Promise(board, {x, y}, to);
        if (promise > best) {
          best = promise;
          chosen = Move{{x, y}, to};
        }
      }
    }
  }
  return chosen;
}

// Plays the easy game to its end by taps, once by a drag (with a second finger that must be
// ignored), and uses the HUD's undo and bomb areas.
class TouchPlayer {
 public:
  explicit TouchPlayer(GameOnSdl& game) : game_(game) {}

  // One turn of the driver; true once the game has left the playing screen.
  bool Turn() {
    if (game_.Value("game.screen") != "playing") return true;
    const Board board = ReadBoard();
    if (stage_ != Stage::Ready) return Drag(board);
    if (game_.Number("game.phase") != 0 || board != last_) {
      last_ = board;
      quiet_ = 0;
      return false;
    }
    if (++quiet_ < 12) return false;  // the pops and growth have settled
    quiet_ = 0;
    if (!Check(board)) return true;
    if (moves_ >= 400) {
      game_.Fail("the game did not end in 400 moves");
      return true;
    }
    if (!undone_ && moves_ >= 2 && game_.Number("play.undoAvailable") == 1) {
      undone_ = true;
      expectBoard_ = beforeLast_;
      game_.TapGame(80, 14);  // the HUD's undo area
      return false;
    }
    // A bomb earned by a combo, or else one handed over, as a combo would, for the HUD's tap.
    if (bombsUsed_ == 0 && moves_ >= 6 && game_.Number("game.bombs") == 0) gGameRecord.bombs = 1;
    if (bombsUsed_ == 0 && moves_ >= 6 && gGameRecord.bombs > 0) {
      ++bombsUsed_;
      expectBombs_ = static_cast<int>(gGameRecord.bombs) - 1;
      game_.TapGame(17, 14);  // the HUD's bomb
      return false;
    }
    // Molecules for a while (a score for the table), then the board fills.
    const std::optional<Move> move = ChooseMove(board, moves_ >= 24);
    if (!move) return false;  // the board is full: the end comes
    ++moves_;
    beforeLast_ = board;
    move_ = *move;
    if (!dragged_ && moves_ >= 1) {
      dragged_ = true;
      stage_ = Stage::Pressed;
      game_.TapGame(0, 0);  // a tap outside the board changes nothing
      const auto at = game_.DevicePixelOfGame(CellX(move_.from.x), CellY(move_.from.y));
      game_.Finger(1, at.x, at.y);
      return false;
    }
    game_.TapGame(CellX(move_.from.x), CellY(move_.from.y));
    game_.TapGame(CellX(move_.to.x), CellY(move_.to.y));
    return false;
  }

  int moves() const { return moves_; }
  bool dragged() const { return dragged_ && stage_ == Stage::Ready; }
  bool undone() const { return undone_; }
  int bombsUsed() const { return bombsUsed_; }

 private:
  enum class Stage { Ready, Pressed, Dragged, SecondFinger };

  Board ReadBoard() const {
    Board b;
    for (int r = 0; r < kRows; ++r) b[r] = game_.Value("game.board" + std::to_string(r));
    return b;
  }

  // What the last undo or bomb tap should have done.
  bool Check(const Board& board) {
    if (expectBoard_) {
      if (board != *expectBoard_ || game_.Number("play.undoAvailable") != 0) {
        game_.Fail("a tap on the undo area did not take the last move back");
        return false;
      }
      expectBoard_.reset();
    }
    if (expectBombs_) {
      if (game_.Number("game.bombs") != *expectBombs_) {
        game_.Fail("a tap on the bomb did not use one");
        return false;
      }
      expectBombs_.reset();
    }
    return true;
  }

  // The drag: pressed on the atom, the finger slides to the target, the preview follows it; a
  // second finger touching meanwhile changes nothing; lifting the first moves the atom.
  bool Drag(const Board&) {
    const auto target = game_.DevicePixelOfGame(CellX(move_.to.x), CellY(move_.to.y));
    const bool previewed = game_.Number("game.phase") == 4 && game_.Number("game.destX") == move_.to.x &&
                           game_.Number("game.destY") == move_.to.y && game_.Number("game.pathLength") > 0;
    switch (stage_) {
      case Stage::Pressed:
        if (game_.Number("game.phase") != 1) return Wrong("a finger down on an atom did not select it");
        game_.Finger(2, (target.x + game_.DevicePixelOfGame(CellX(move_.from.x), 0).x) / 2,
                     game_.DevicePixelOfGame(0, CellY(move_.from.y)).y);
        game_.Finger(2, target.x, target.y);
        stage_ = Stage::Dragged;
        return false;
      case Stage::Dragged: {
        if (!previewed) return Wrong("the path preview did not follow the finger");
        // A second finger on another cell: the first finger stays the pointer.
        const int other = (move_.to.x + 4) % kColumns;
        const auto at = game_.DevicePixelOfGame(CellX(other), CellY(move_.to.y));
        game_.Finger(1, at.x, at.y, 1);
        game_.Finger(2, at.x, at.y - 3, 1);
        game_.Finger(0, at.x, at.y, 1);
        stage_ = Stage::SecondFinger;
        return false;
      }
      case Stage::SecondFinger:
        if (!previewed) return Wrong("a second finger moved the pointer");
        game_.Finger(0, target.x, target.y);
        stage_ = Stage::Ready;
        return false;
      case Stage::Ready: return false;
    }
    return false;
  }

  bool Wrong(const std::string& what) {
    game_.Fail(what);
    return true;
  }

  GameOnSdl& game_;
  Board last_{};
  Board beforeLast_{};
  int quiet_ = 0;
  int moves_ = 0;
  bool dragged_ = false;
  bool undone_ = false;
  int bombsUsed_ = 0;
  Stage stage_ = Stage::Ready;
  Move move_{};
  std::optional<Board> expectBoard_;
  std::optional<int> expectBombs_;
};

void TapMiddle(GameOnSdl& game, const std::optional<plat::detail::ClientArea>& r) {
  if (r) game.Tap(r->x + r->width / 2, r->y + r->height / 2);
}

TEST(TouchGame, AWholeEasyGameByTouchAlone) {
  TempDir dir;
  GameOnSdl game(dir, 176 * 3, 220 * 3);
  ASSERT_TRUE(game.started());
  TouchPlayer player(game);
  std::string dialog;
  int music = -1;
  uint16_t musicBefore = 0;
  bool named = false;
  int gameOverTaps = 0;
  std::vector<TouchStep> steps = {
      {"the title shows", nullptr, [&] { return game.Value("game.screen") == "title"; }},
      {"the Menu soft key opens its popup",
       [&] {
         musicBefore = gKLSettings.musicVolume;
         game.TapSoftKey(1);
       },
       [&] { return game.Has("popup"); }},
      {"a tap on Sound Settings opens its dialog",
       [&] { TapMiddle(game, plat::detail::OpenPopupItemRect(kSoundSettings)); },
       [&] {
         dialog = game.Value("dialog");
         return !dialog.empty() && !game.Has("popup");
       }},
      {"a tap on the music's track bar sets it",
       [&] {
         const std::optional<plat::detail::ClientArea> track = plat::detail::TopDialogControlRect(kMusicTrack);
         if (!track) return game.Fail("the sound dialog has no music track bar");
         const bool atLeft = game.Number("dialog." + dialog + "." + std::to_string(kMusicTrack) + ".trackbar") == 0;
         music = atLeft ? 8 : 0;
         game.Tap(atLeft ? track->x + track->width - 2 : track->x + 1, track->y + track->height / 2);
       },
       [&] { return game.Number("dialog." + dialog + "." + std::to_string(kMusicTrack) + ".trackbar") == music; }},
      {"the Done soft key closes the dialog and keeps the level", [&] { game.TapSoftKey(0); },
       [&] { return !game.Has("dialog") && gKLSettings.musicVolume != musicBefore; }},
      {"the Easy Game button starts an easy game", [&] { game.TapGame(42, 109); },
       [&] { return game.Value("game.screen") == "playing" && game.Value("game.gameType") == "0"; }},
      {"the game played to its end", nullptr, [&] { return player.Turn(); }, 60000},
      {"the end of the game answered by taps", nullptr,
       [&] {
         const std::string screen = game.Value("game.screen");
         if (game.Value("dialog") == "6120" && !named) {
           named = true;
           game.TapSoftKey(0);  // Done keeps the name offered
         } else if (screen == "gameover" && ++gameOverTaps % 50 == 0) {
           game.TapGame(88, 90);
         }
         return screen == "highscores" && !game.Has("dialog");
       },
       6000},
      {"a tap on the high scores goes to the title", [&] { game.TapGame(88, 90); },
       [&] { return game.Value("game.screen") == "title"; }},
      {"the Menu soft key opens its popup again", [&] { game.TapSoftKey(1); }, [&] { return game.Has("popup"); }},
      {"Exit from the popup ends the program", [&] { TapMiddle(game, plat::detail::OpenPopupItemRect(kExit)); },
       [] { return false; }, 1500, true},
  };
  const std::vector<std::string> failures = game.Play(std::move(steps));
  std::string said;
  for (const std::string& f : failures) said += f + "\n";
  EXPECT_TRUE(failures.empty()) << said;
  EXPECT_GE(player.moves(), 10);
  EXPECT_TRUE(player.dragged());
  EXPECT_TRUE(player.undone());
  RecordProperty("moves", player.moves());
  EXPECT_EQ(player.bombsUsed(), 1);
  RecordProperty("named", named ? 1 : 0);
}

}  // namespace
