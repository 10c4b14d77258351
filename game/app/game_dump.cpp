// The game's lines of the scripted runner's dump: the screen, the record's fields by name, the
// options and the play block's timers, so that a script can check the course of a game, and
// the high-score tables, one line per entry that holds a score.
#include "game/app/game_dump.h"

#include <cstdio>
#include <string>

#include "framework/kl_app.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/rules/game_record.h"
#include "persistence/highscore_table.h"
#include "platform/plat_window.h"
#include "platform/utf.h"

namespace {

// Gives each state a fixed word for scripts to match; an unlisted state reads "other", so the dump
// still has its screen line.
const char* StateName(uint32_t state) {
  switch (state) {
    case StateTitle: return "title";
    case StateInstructions: return "instructions";
    case StateHighScores: return "highscores";
    case StateEnterHighScore: return "enterhighscore";
    case StatePlaying: return "playing";
    case StatePaused: return "paused";
    case StateGameOver: return "gameover";
    case StateStartup: return "startup";
    default: return "other";
  }
}

// Takes long long so that signed and unsigned fields print through one format. snprintf cuts at 95
// characters, which would drop the newline and join two lines; the longest name used here, with a
// 20-character number, needs 43.
void Line(std::string& out, const char* name, long long value) {
  char line[96];
  std::snprintf(line, sizeof line, "%s=%lld\n", name, value);
  out += line;
}

// One row of the board a line: '.' empty, '1'..'8' an atom, 'a'..'h' an announced atom.
void Board(std::string& out) {
  for (int row = 0; row < kBoardRows; ++row) {
    std::string text = "game.board" + std::to_string(row) + "=";
    for (int column = 0; column < kBoardColumns; ++column) {
      const int v = BoardAt(column, row);
      // The sign tells the kinds apart and the size gives the colour: 3 becomes '3', -1 becomes
      // 'a' and -3 becomes 'c'. A full atom fits one digit only up to 9.
      text += v == 0 ? '.' : v > 0 ? static_cast<char>('0' + v) : static_cast<char>('a' - v - 1);
    }
    out += text + "\n";
  }
}

}  // namespace

// Only reads the game's state, so taking a dump does not disturb the game. Scripts find values by
// these names, so renaming one breaks the scripts that look for it.
void GameDumpState(std::string& out) {
  out += std::string("game.screen=") + StateName(KLGetState()) + "\n";
  out += std::string("game.screensaver=") + (plat::ScreenSaverHeld() ? "held" : "free") + "\n";
  const GameRecord& g = gGameRecord;
  Line(out, "game.gameType", g.gameType);
  Line(out, "game.score", g.score);
  Line(out, "game.shownScore", g.shownScore);
  Line(out, "game.finalScore", g.finalScore);
  Line(out, "game.level", g.level);
  Line(out, "game.levelMolecules", g.levelMolecules);
  Line(out, "game.colours", g.colours);
  Line(out, "game.atomsCollected", g.atomsCollected);
  Line(out, "game.combo", g.combo);
  Line(out, "game.bestCombo", g.bestCombo);
  Line(out, "game.chainValue", g.chainValue);
  Line(out, "game.bombs", g.bombs);
  Line(out, "game.timeLeft", g.timeLeft);
  Line(out, "game.timeUp", g.timeUp);
  Line(out, "game.endDelay", g.endDelay);
  Line(out, "game.phase", g.phase);
  Line(out, "game.selX", g.selX);
  Line(out, "game.selY", g.selY);
  Line(out, "game.destX", g.destX);
  Line(out, "game.destY", g.destY);
  Line(out, "game.moveX", g.moveX);
  Line(out, "game.moveY", g.moveY);
  Line(out, "game.pathLength", g.pathLength);
  // The cursor is kept in gGameCursor, outside the record, although its lines carry the same
  // "game." prefix.
  Line(out, "game.cursorColumn", gGameCursor.column);
  Line(out, "game.cursorRow", gGameCursor.row);
  Board(out);
  // This is the type set in the options, stored apart from the record's game.gameType, so the two
  // lines can differ.
  Line(out, "options.gameType", gGameOptions.gameType);
  Line(out, "options.moveSpeed", gGameOptions.moveSpeed);
  Line(out, "options.musicPosition", gGameOptions.musicPosition);
  const PlayState& p = gPlayState;
  // A GameNowSeconds reading taken on entering a screen, not the time spent there; waitFrames
  // below is a count that EnterState sets back to 0.
  Line(out, "play.stateEntryTime", p.stateEntryTime);
  Line(out, "play.waitFrames", p.waitFrames);
  Line(out, "play.frameCounter", p.frameCounter);
  Line(out, "play.levelUpTimer", p.levelUpTimer);
  Line(out, "play.bombTimer", p.bombTimer);
  Line(out, "play.undoAvailable", p.undoAvailable);
  Line(out, "play.bombPending", p.bombPending);
  Line(out, "play.lastAmbientTime", p.lastAmbientTime);
}

// Lists each table from its first entry and stops at the first score of 0, so filled entries must
// stand together at the front; one after a gap would not appear.
void GameDumpHighscores(std::string& out) {
  for (uint32_t type = 0; type < kGameTypeCount; ++type) {
    const KLHighscoreTable* table = GameHighscoreTable(type);
    // A type without a table is skipped but keeps its number: if type 1 has none, the lines go
    // from scores.0 to scores.2.
    if (!table) continue;
    const KLHighscoreEntry* entries = KLHighscoreEntries(table);
    // The count is tested before the entry is read, which keeps the index inside the table when
    // every place is filled.
    for (uint16_t place = 0; place < table->count && entries[place].score != 0; ++place) {
      // Places count from 0, so the first entry of type 0 with 1200 points starts "scores.0.0=1200
      // ". The name comes last because it may contain spaces; the first space ends the score.
      out += "scores." + std::to_string(type) + "." + std::to_string(place) + "=" +
             std::to_string(entries[place].score) + " " +
             plat::ToUtf8(std::u16string(KLHighscoreName(entries[place]))) + "\n";
    }
  }
}
