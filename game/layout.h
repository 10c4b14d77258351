// The game's geometry in game pixels, in one place: the board and its cells, the tap areas of
// the playing screen and the points at which keys press them, the title's buttons and the HUD's
// rectangles. The rules, the input and the drawing all take their figures from here.
#pragma once

#include <array>
#include <cstdint>

#include "core/kl_types.h"
#include "game/rules/game_record.h"

// An area that takes taps: bounds included.
struct GameArea {
  int left, top, right, bottom;
  constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A point at which a key or a menu command presses an area.
struct GamePoint {
  int16_t x, y;
};

// The board: kBoardColumns x kBoardRows cells, cell (0, 0) at the top left.
inline constexpr int kBoardOriginX = 16;
inline constexpr int kBoardOriginY = 29;
inline constexpr int kCellSize = 16;

// Cell to pixel: the top-left pixel of a cell.
constexpr int CellPixelX(int column) { return kBoardOriginX + kCellSize * column; }
constexpr int CellPixelY(int row) { return kBoardOriginY + kCellSize * row; }

namespace layout_detail {
constexpr int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
}  // namespace layout_detail

// Pixel to cell: the board column or row under a pixel. The division truncates toward zero, so
// the first cell also takes the fifteen pixels before the board; pixels beyond either end give
// the first or the last cell.
constexpr int GameColumnOfPixel(int x) {
  return layout_detail::Clamp((x - kBoardOriginX) / kCellSize, 0, kBoardColumns - 1);
}
constexpr int GameRowOfPixel(int y) { return layout_detail::Clamp((y - kBoardOriginY) / kCellSize, 0, kBoardRows - 1); }

// The point at which the centre press and the keypad's 5 tap the cursor's cell.
constexpr GamePoint CellTapPoint(int column, int row) {
  return {static_cast<int16_t>(CellPixelX(column) + 2), static_cast<int16_t>(CellPixelY(row) + 2)};
}

// The point at which a molecule's award figure rises: between the top-left corners of the
// first and the last cell it took, three pixels in.
constexpr int AwardPixelX(int minColumn, int maxColumn) {
  return (CellPixelX(minColumn) + CellPixelX(maxColumn)) / 2 + 3;
}
constexpr int AwardPixelY(int minRow, int maxRow) { return (CellPixelY(minRow) + CellPixelY(maxRow)) / 2 + 3; }

// The playing screen's tap areas: the bomb icon, the undo icon and the board with its margin;
// and the points at which the keypad's 1 and 3 and the Undo command press the icons.
inline constexpr GameArea kBombTapArea{1, 1, 34, 28};
inline constexpr GameArea kUndoTapArea{66, 1, 95, 28};
inline constexpr GameArea kBoardTapArea{7, 28, 152, 157};
inline constexpr GamePoint kBombTapPoint{3, 3};
inline constexpr GamePoint kUndoTapPoint{68, 3};

// A button of the title picture and the point inside it at which the centre press and the
// keypad's 5 press it.
struct TitleButton {
  GameArea area;
  GamePoint press;
};

// Easy above Hard above Time trial: each the picture's 78 x 18 plate at the emblem's height
// for that type, indexed by game type.
inline constexpr std::array<TitleButton, 3> kTitleButtons{{
    {{4, 101, 81, 118}, {12, 101}},  // easy
    {{4, 120, 81, 137}, {12, 120}},  // hard
    {{4, 138, 81, 155}, {12, 138}},  // time trial
}};
// Right of the emblem, where the phone's picture had its Instructions area.
inline constexpr GameArea kTitleInstructionsArea{106, 117, 146, 131};

// The HUD's rectangles on the playing screen, each drawn and presented on its own.
inline constexpr KLRect kBombIconBox{6, 2, 34, 24};
inline constexpr KLRect kScoreBox{47, 15, 40, 9};
inline constexpr KLRect kLevelBox{78, 15, 27, 12};
inline constexpr KLRect kComboBox{141, 6, 29, 20};
inline constexpr KLRect kComboBar{14, 158, 146, 9};
inline constexpr KLRect kLeftGauge{5, 30, 8, 128};
inline constexpr KLRect kRightGauge{161, 30, 8, 128};
