// The game's drawing: its planes, the HUD, the board and its atoms, and the other screens.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/layout.h"

struct KLHighscoreTable;

// The game's planes.
inline constexpr uint16_t kPlaneSprites = 2000;     // digits, banners, words, cursor, tubes
inline constexpr uint16_t kPlaneTopScores = 2001;   // the TOP SCORES plate
inline constexpr uint16_t kPlaneAtoms = 2002;       // atom frames, cut into blobs at start-up
inline constexpr uint16_t kPlaneTitle = 2003;       // title picture with the three buttons
inline constexpr uint16_t kPlaneBackground = 2004;  // the playing screen's background
inline constexpr uint16_t kPlaneScoreWork = 2005;   // the score is composed here
inline constexpr uint16_t kPlaneBombIcons = 2006;   // six bomb-counter icons

// Palette indices the screens use beside the framework's (kKLColour…, gfx/palette.h).
inline constexpr uint8_t kColourTable = 37;  // the high-score table's figures: light sky blue, read on black at zoom 1

// Font slots: 0 normal and 1 bold of the framework, 8 the game's own.
inline constexpr int kFontNormal = 0;
inline constexpr int kFontBold = 1;
inline constexpr int kFontGame = 8;

// Screen elements by index, drawn with GameDrawElement.
inline constexpr int kElementPaused = 0;
inline constexpr int kElementGameOver = 4;
inline constexpr int kElementScoreToScreen = 5;
inline constexpr int kElementScoreBoxToWork = 6;
void GameDrawElement(int index);

// HUD.
void GameDrawNumber(int32_t value, int x, int y);
void GameDrawLevel();
void GameDrawBombIcon();
void GameDrawCombo();
void GameDrawGauges();  // the level tubes or, in a time trial, the time tubes
void GameDrawLevelTubes();
void GameDrawTimeTubes();
void GameDrawLevelUpBanner(bool present);
void GameDrawBombBanner(bool present);
void GamePresentScore();  // copies the composed score to the screen and presents it

// The marks on the areas a tap acts on: the HUD's bomb and undo areas under the mouse, the
// title's buttons (the chosen game type's always lit).
void GameDrawHudMarks();
void GameDrawTitleMarks();

// The game screen.
void GameResetBoardDrawn();
void GameDrawBoardImage();
void GameDrawScreen();

// Atoms: the frame table, the blob queue, cells, the travelling atom, path, popups, cursor.
inline constexpr int kAtomFrameRows = 6;
inline constexpr int kAtomFrameAnnounced = 0;
inline constexpr int kAtomFrameFull = 1;
inline constexpr int kAtomFrameExplosion = 5;
inline constexpr int kBlobQueueLength = 100;
int GameCreateAtomBlobs();
uint16_t GameAtomBlob(int colour, int frame);
void GameQueueBlob(int colour, int frame, int x, int y);
void GameFlushBlobs();
void GameDropBlobs();  // empties the queue without drawing it
int GameQueuedBlobs();
void GameQueueBoard();
void GameDrawCell(int column, int row);
void GameDrawCells(int firstColumn, int firstRow, int lastColumn, int lastRow);
void GameDrawMovingAtom();
void GameDrawPath();
void GameDrawPopups();
void GameDrawCursor(int column, int row);
bool GameDirtyRegion();

// The other screens.
void GameDrawTitle();
void GameAnimateTitleEmblem();
void GameDrawInstructions();
void GameDrawHighScores();
// The row of the table that holds the name last entered through the name dialog, or -1.
int GameMarkedHighscoreRow(const KLHighscoreTable* table);
void GameDrawSummary();
// The summary's three lines: atoms collected, biggest combo, rank title.
std::array<std::u16string, 3> GameSummaryLines();
