// The rules of play: atoms, moves and paths, molecules, scoring, bombs, undo, clock and end.
#pragma once

#include <cstdint>

#include "core/kl_types.h"
#include "game/layout.h"
#include "game/rules/game_record.h"

// Board and atoms.
void GameNew();
// How new atoms arrive: announced (they grow into full atoms on a later turn) or full at once.
// Any other value places full atoms.
enum SpawnMode : int { SpawnAnnounced = 1, SpawnFull = 2 };
void GameSpawnAtoms(SpawnMode mode, int count);
void GameGrowAtoms();
bool GameIsBoardFull();

// Moves.
void GameBoardTap(KLPenKind event, int x, int y);
void GameSelectAtom(int x, int y);
void GameSaveUndo();
void GameMoveStep();
void GameCheckMolecules(int x0, int y0, int colour);
void GameMoveCursor(int dx, int dy);
void GamePointerPress(int x, int y);
void GamePointerDrag(int x, int y);
void GamePointerRelease(int x, int y);

// The path search over the record's closed and open lists.
int PathStepCost(int ax, int ay, int bx, int by);
void PathInit(int x0, int y0);
int PathSearch(int tx, int ty);
void PathTrace(int tx, int ty);

// Scoring, combos, bombs and levels.
void GameMoleculeAward();
void GameAwardStep(int x, int y);
void GameAddScore(int32_t points);
void GameRollScore();
void GameAddPopup(int value, int x, int y, int zero, int timer);
void GameUpdatePopups();
void GameLevelUp(int newLevel);
void GameUseBomb();
void GameUndo();

// The time trial's clock.
inline constexpr int32_t kTimeTrialStart = 9000;
void GameClockRestart();
void GameClockUpdate();
bool GameClockTick();  // true when the time is up
void GameTimeBonus();

// The end of a game and its rank.
void GameCheckEnd();
inline constexpr int kRankCount = 23;
inline constexpr uint16_t kRankTitleStrings = 5030;  // string id of rank 0; rank i is 5030 + i
int GameRankForScore(int32_t score);

// Whether a record holds only values the rules can work with: every index in range, the
// search lists consistent, the figures within their limits. A loaded record that fails this
// is not fit to be resumed.
bool GameRecordIsSound(const GameRecord& record);
