// The state of one game: stored record and options, the play block, the cursor, their constants.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the game record is stored as the bytes it holds in memory");

// Board geometry: cell (x, y) lives at index x * 8 + y of every per-cell array.
inline constexpr int kBoardColumns = 9;
inline constexpr int kBoardRows = 8;
inline constexpr int kBoardCells = kBoardColumns * kBoardRows;

constexpr int CellIndex(int x, int y) { return x * kBoardRows + y; }
constexpr bool IsOnBoard(int x, int y) { return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows; }

// Cell state bytes: what the drawing code still has to do with a cell.
inline constexpr int8_t kCellClean = -1;     // drawn and unchanged
inline constexpr int8_t kCellDirty = 0;      // must be drawn
inline constexpr int8_t kCellPopping = 1;    // 1..3: taken by a molecule
inline constexpr int8_t kCellExploding = 4;  // 4..10: hit by a bomb
inline constexpr int8_t kCellLastState = 10;

inline constexpr int kMaxColours = 8;
inline constexpr int32_t kScoreLimit = 999999;
inline constexpr uint8_t kBombLimit = 30;
inline constexpr int8_t kUnreachable = 127;  // path cost of a cell that cannot be reached
inline constexpr int kPopupSlots = 10;

// The game's logical screen is 176 pixels wide; sounds not tied to a tap sit in its middle.
inline constexpr int kGameScreenWidth = 176;
inline constexpr int kScreenMiddle = kGameScreenWidth / 2;

// Move phases, stored in the record as 32 bits. A loaded record may hold any value (the
// soundness check refuses one that is none of these).
enum Phase : uint32_t { PhaseIdle = 0, PhaseSelected = 1, PhaseMoving = 2, PhaseDragging = 4 };

// Game types, stored in the record and the options as 32 bits; also the index of a game
// type's high-score table and title button.
enum GameType : uint32_t { GameTypeEasy = 0, GameTypeHard = 1, GameTypeTimed = 2 };
inline constexpr int kGameTypeCount = 3;
static_assert(sizeof(Phase) == 4 && sizeof(GameType) == 4, "the record stores both as 32 bits");

// Step directions along a traced path; 0 marks the destination's entry.
inline constexpr int8_t kStepUp = 1;
inline constexpr int8_t kStepDown = 2;
inline constexpr int8_t kStepLeft = 3;
inline constexpr int8_t kStepRight = 4;

// A rising score figure: 20 bytes.
struct ScorePopup {
  int16_t value;
  int16_t zero;
  int16_t x;
  int16_t y;
  int16_t timer;  // frames left; 0 or less is inactive
  uint8_t unused10[2];
  int32_t column;       // board column of x
  int32_t columnRight;  // board column of x + 10
};
static_assert(sizeof(ScorePopup) == 20);
static_assert(offsetof(ScorePopup, value) == 0);
static_assert(offsetof(ScorePopup, zero) == 2);
static_assert(offsetof(ScorePopup, x) == 4);
static_assert(offsetof(ScorePopup, y) == 6);
static_assert(offsetof(ScorePopup, timer) == 8);
static_assert(offsetof(ScorePopup, column) == 12);
static_assert(offsetof(ScorePopup, columnRight) == 16);

// One cell of the path search's lists: 3 bytes.
struct PathNode {
  int8_t x;
  int8_t y;
  int8_t cost;  // kUnreachable for a cell that cannot be reached
};
static_assert(sizeof(PathNode) == 3);

// The game in progress, stored and loaded as one 1072-byte little-endian block.
struct GameRecord {
  uint32_t checksum;  // over bytes 4..1071, written just before each store
  uint32_t reserved;  // written 0 whenever the combo is reset
  uint32_t prevSpawnTime;
  uint32_t lastSpawnTime;  // whole seconds at the latest spawn
  int32_t finalScore;
  int32_t endDelay;
  int32_t timeLeft;  // time-trial clock, hundredths of a second
  uint8_t unused28[4];
  uint32_t timeUp;
  int32_t shownScore;
  int32_t scoreMultiplier;
  uint8_t unused44[4];
  ScorePopup popups[kPopupSlots];
  uint8_t boardDrawn;
  uint8_t unused249[3];
  GameType gameType;
  Phase phase;
  int32_t movingColour;
  int32_t moveSpeed;  // pixels per hundredth of a second
  int32_t offsetX;
  int32_t offsetY;
  int32_t selX;
  int32_t selY;
  int32_t destX;
  int32_t destY;
  int32_t moveX;
  int32_t moveY;
  int32_t score;
  int32_t atomsCollected;
  uint8_t bestCombo;
  uint8_t combo;
  uint8_t unused310[2];
  int32_t chainValue;
  uint8_t level;
  uint8_t levelMolecules;
  uint8_t moveMolecules;
  uint8_t bombs;
  uint8_t colours;
  uint8_t spawnCounts[3];
  int8_t board[kBoardCells];
  int8_t cellState[kBoardCells];
  PathNode closedList[kBoardCells];
  PathNode openList[kBoardCells];
  int8_t path[kBoardCells];  // indexes into closedList, destination first
  int8_t pathDir[kBoardCells];
  int32_t closedCount;
  int32_t openCount;
  int32_t pathLength;
  int32_t dirtyMinX;
  int32_t dirtyMinY;
  int32_t dirtyMaxX;
  int32_t dirtyMaxY;
};
static_assert(sizeof(GameRecord) == 1072);
static_assert(offsetof(GameRecord, checksum) == 0);
static_assert(offsetof(GameRecord, reserved) == 4);
static_assert(offsetof(GameRecord, prevSpawnTime) == 8);
static_assert(offsetof(GameRecord, lastSpawnTime) == 12);
static_assert(offsetof(GameRecord, finalScore) == 16);
static_assert(offsetof(GameRecord, endDelay) == 20);
static_assert(offsetof(GameRecord, timeLeft) == 24);
static_assert(offsetof(GameRecord, timeUp) == 32);
static_assert(offsetof(GameRecord, shownScore) == 36);
static_assert(offsetof(GameRecord, scoreMultiplier) == 40);
static_assert(offsetof(GameRecord, popups) == 48);
static_assert(offsetof(GameRecord, boardDrawn) == 248);
static_assert(offsetof(GameRecord, gameType) == 252);
static_assert(offsetof(GameRecord, phase) == 256);
static_assert(offsetof(GameRecord, movingColour) == 260);
static_assert(offsetof(GameRecord, moveSpeed) == 264);
static_assert(offsetof(GameRecord, offsetX) == 268);
static_assert(offsetof(GameRecord, offsetY) == 272);
static_assert(offsetof(GameRecord, selX) == 276);
static_assert(offsetof(GameRecord, selY) == 280);
static_assert(offsetof(GameRecord, destX) == 284);
static_assert(offsetof(GameRecord, destY) == 288);
static_assert(offsetof(GameRecord, moveX) == 292);
static_assert(offsetof(GameRecord, moveY) == 296);
static_assert(offsetof(GameRecord, score) == 300);
static_assert(offsetof(GameRecord, atomsCollected) == 304);
static_assert(offsetof(GameRecord, bestCombo) == 308);
static_assert(offsetof(GameRecord, combo) == 309);
static_assert(offsetof(GameRecord, chainValue) == 312);
static_assert(offsetof(GameRecord, level) == 316);
static_assert(offsetof(GameRecord, levelMolecules) == 317);
static_assert(offsetof(GameRecord, moveMolecules) == 318);
static_assert(offsetof(GameRecord, bombs) == 319);
static_assert(offsetof(GameRecord, colours) == 320);
static_assert(offsetof(GameRecord, spawnCounts) == 321);
static_assert(offsetof(GameRecord, board) == 324);
static_assert(offsetof(GameRecord, cellState) == 396);
static_assert(offsetof(GameRecord, closedList) == 468);
static_assert(offsetof(GameRecord, openList) == 684);
static_assert(offsetof(GameRecord, path) == 900);
static_assert(offsetof(GameRecord, pathDir) == 972);
static_assert(offsetof(GameRecord, closedCount) == 1044);
static_assert(offsetof(GameRecord, openCount) == 1048);
static_assert(offsetof(GameRecord, pathLength) == 1052);
static_assert(offsetof(GameRecord, dirtyMinX) == 1056);
static_assert(offsetof(GameRecord, dirtyMinY) == 1060);
static_assert(offsetof(GameRecord, dirtyMaxX) == 1064);
static_assert(offsetof(GameRecord, dirtyMaxY) == 1068);

// The stored options: 24 bytes.
struct GameOptions {
  int16_t musicPosition;  // the music order position last chosen
  uint8_t unused2[6];
  GameType gameType;   // the selected game type, also the title menu's cursor
  uint32_t moveSpeed;  // travel speed setting 0, 1 or 2
  uint8_t unused16[8];
};
static_assert(sizeof(GameOptions) == 24);
static_assert(offsetof(GameOptions, musicPosition) == 0);
static_assert(offsetof(GameOptions, gameType) == 8);
static_assert(offsetof(GameOptions, moveSpeed) == 12);

inline constexpr uint32_t kDefaultMoveSpeed = 1;

// The transient play block: never stored, zeroed when a new game starts.
struct PlayState {
  uint32_t stateEntryTime;  // whole seconds at which the current state was entered
  int8_t waitFrames;
  int32_t frameCounter;  // playing frames; restarts at 0 once it has reached 16384
  int32_t levelUpTimer;
  int32_t bombTimer;
  uint32_t redrawAll;
  uint8_t undoAvailable;
  GameRecord undoCopy;
  uint8_t hudDirty;
  uint8_t bombsDirty;
  uint8_t penReleased;  // set while a pointer release is being handled
  uint32_t columnDirty[kBoardColumns];
  uint32_t lastTickTime;  // hundredths of a second at the previous game tick
  uint32_t lastAmbientTime;
  uint32_t clockRefTime;  // the time trial's clock reference, hundredths of a second
  int32_t clockRefLeft;
  uint8_t bombPending;
  int16_t animFrame;  // cursor and emblem animation, drawing only
  uint32_t animTime;
};

// The board cursor: column 0..8, row 0..7.
struct GameCursor {
  int8_t column;
  int8_t row;
};

// The process-wide records of the game.
extern GameRecord gGameRecord;
extern GameOptions gGameOptions;
extern PlayState gPlayState;
extern GameCursor gGameCursor;
extern uint32_t gClockTickSecond;  // the whole second at which the clock tick last sounded

// The options' defaults: all zero but the move speed setting 1.
constexpr GameOptions GameDefaultOptions() {
  GameOptions options{};
  options.moveSpeed = kDefaultMoveSpeed;
  return options;
}

// Puts every record of the rules back as at program start: record, play block and cursor
// zeroed, options at their defaults.
void GameResetRecords();

inline int8_t& BoardAt(int x, int y) { return gGameRecord.board[CellIndex(x, y)]; }
inline int8_t& CellStateAt(int x, int y) { return gGameRecord.cellState[CellIndex(x, y)]; }
