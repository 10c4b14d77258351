// The one-step undo: after a move it restores the record; a level-up or a bomb takes it away.
#include <cstring>

#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"
#include "tests/game/rules_fixture.h"

namespace {

using UndoTest = RulesTest;

// The three 1s at the top left lack only (1, 1) for a 2 x 2 square, so moving the 1 from (1, 5)
// there makes a molecule. The 2 at (8, 7) can move without making one.
const BoardPicture kBoard = {"11.......", "1........", ".........", ".........",
                             ".........", ".1.......", ".........", "........2"};

void TapUndo() { GameBoardTap(KLPenKind::Down, 68, 3); }

TEST_F(UndoTest, UndoAfterAMoveRestoresTheBoardAndScore) {
  StartPlay(GameTypeEasy);
  LoadBoard(kBoard);
  // The two times differ to show which one undo leaves in lastSpawnTime: 40 is expected, not the
  // 50 held before the move.
  gGameRecord.lastSpawnTime = 50;
  gGameRecord.prevSpawnTime = 40;
  const GameRecord before = gGameRecord;
  PlayMove(1, 5, 1, 1);
  ASSERT_EQ(gGameRecord.score, 10);
  ASSERT_TRUE(gPlayState.undoAvailable);
  // Drops what the move itself logged, so the exact counts below belong to the undo alone.
  gHookLog = HookLog{};
  TapUndo();
  const GameRecord& g = gGameRecord;
  EXPECT_EQ(std::memcmp(g.board, before.board, sizeof g.board), 0);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.combo, 0);
  EXPECT_EQ(g.atomsCollected, 0);
  EXPECT_EQ(g.phase, PhaseIdle);
  EXPECT_EQ(g.lastSpawnTime, 40u);
  EXPECT_FALSE(gPlayState.undoAvailable);
  EXPECT_TRUE(gPlayState.redrawAll);
  EXPECT_TRUE(gPlayState.bombsDirty);
  EXPECT_EQ(gHookLog.scorePanelDraws, 1);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundSelect, 68}}));

  gHookLog = HookLog{};
  TapUndo();  // only one step
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, 68}}));
}

// Select and send the atom without waiting for it to arrive, so the undo meets a move still under
// way.
TEST_F(UndoTest, UndoDuringTheTravelPutsTheAtomBack) {
  StartPlay(GameTypeEasy);
  LoadBoard(kBoard);
  TapCell(1, 5);
  TapCell(1, 1);
  TapUndo();
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_EQ(BoardAt(1, 5), 1);
  EXPECT_EQ(BoardAt(1, 1), 0);
}

// A game stored while an atom travelled comes back without its undo copy (the play block is
// not stored): the arrival offers no undo of a copy that was never taken, and an undo of a
// copy that is not a sound record restores nothing.
TEST_F(UndoTest, AResumedTravelHasNoUndoToAnUnsoundCopy) {
  StartPlay(GameTypeEasy);
  LoadBoard(kBoard);
  TapCell(1, 5);
  TapCell(1, 1);
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  ASSERT_TRUE(GameRecordIsSound(gGameRecord));
  gPlayState = PlayState{};  // the restart
  RunTravel();
  const GameRecord arrived = gGameRecord;
  ASSERT_TRUE(GameRecordIsSound(arrived));
  gHookLog = HookLog{};
  TapUndo();
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
  EXPECT_EQ(std::memcmp(gGameRecord.board, arrived.board, sizeof arrived.board), 0);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, 68}}));
}

TEST_F(UndoTest, NoUndoAfterALevelUp) {
  StartPlay(GameTypeEasy);
  LoadBoard(kBoard);
  // One short of the 17 that raise the level, so the move's single molecule takes it to 2.
  gGameRecord.levelMolecules = 16;
  PlayMove(1, 5, 1, 1);
  ASSERT_EQ(gGameRecord.level, 2);
  gHookLog = HookLog{};
  TapUndo();
  EXPECT_EQ(gGameRecord.level, 2);
  EXPECT_EQ(gGameRecord.score, 10);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, 68}}));
}

TEST_F(UndoTest, NoUndoAfterABomb) {
  StartPlay(GameTypeEasy);
  LoadBoard(kBoard);
  PlayMove(8, 7, 8, 6);
  ASSERT_TRUE(gPlayState.undoAvailable);
  gGameRecord.bombs = 5;
  GameBoardTap(KLPenKind::Down, 3, 3);
  gHookLog = HookLog{};
  TapUndo();
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, 68}}));
  EXPECT_EQ(BoardAt(8, 6), 2);
}

TEST_F(UndoTest, ATimeTrialUndoGivesBackTheClockAndRestartsIt) {
  StartPlay(GameTypeTimed);
  LoadBoard(kBoard);
  gGameRecord.timeLeft = 4000;
  PlayMove(1, 5, 1, 1);  // the molecule's bonus adds 225
  ASSERT_EQ(gGameRecord.timeLeft, 4225);
  TapUndo();
  EXPECT_EQ(gGameRecord.timeLeft, 4000);
  EXPECT_EQ(gPlayState.clockRefLeft, 4000);
  EXPECT_EQ(gPlayState.clockRefTime, GameNowHundredths());
  // Makes the reference of 4000 stale, so 3000 can appear there only if GameUndo takes it again.
  gGameRecord.timeLeft = 3000;
  GameUndo();  // the key: nothing to undo, but the clock is taken afresh
  EXPECT_EQ(gPlayState.clockRefLeft, 3000);
}

}  // namespace
