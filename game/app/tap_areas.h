// The areas of the playing screen that a tap acts on (game pixels, bounds included).
#pragma once

struct TapArea {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline constexpr TapArea kBombTapArea{1, 1, 34, 28};   // sets off the bombs held
inline constexpr TapArea kUndoTapArea{66, 1, 95, 28};  // takes back the last move
inline constexpr TapArea kBoardTapArea{7, 28, 152, 157};
