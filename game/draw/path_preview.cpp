// The path preview: lines through the cells of the traced path, an arrow into the target.
#include <array>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"

namespace {

struct Segment {
  int16_t srcX, srcY, width, height, dx, dy;  // source in the sprite sheet, offset in the cell
};

// Codes 1-4 full lines, 5-8 arrows, 9-12 arrow heads only, 13-16 half lines; within each group
// the step up, down, left and right that the segment stands for.
constexpr std::array<Segment, 17> kSegments{{
    {0, 0, 0, 0, 0, 0},
    {101, 20, 2, 16, 7, 8},
    {101, 20, 2, 16, 7, -8},
    {99, 39, 16, 2, 8, 7},
    {99, 39, 16, 2, -8, 7},
    {105, 20, 6, 16, 5, 8},
    {99, 20, 6, 16, 5, -8},
    {99, 37, 16, 6, 8, 5},
    {99, 43, 16, 6, -8, 5},
    {105, 20, 6, 8, 5, 8},
    {99, 28, 6, 8, 5, 0},
    {99, 37, 8, 6, 8, 5},
    {107, 43, 8, 6, 0, 5},
    {101, 20, 2, 8, 7, 8},
    {101, 20, 2, 8, 7, 0},
    {99, 39, 8, 2, 8, 7},
    {99, 39, 8, 2, 0, 7},
}};

void DrawSegment(int code, const PathNode& anchor) {
  if (code < 1 || code > 16) return;
  const Segment& s = kSegments[code];
  KLDrawPlaneRect(kPlaneSprites, s.srcX, s.srcY, static_cast<int16_t>(CellPixelX(anchor.x) + s.dx),
                  static_cast<int16_t>(CellPixelY(anchor.y) + s.dy), s.width, s.height);
}

}  // namespace

void GameDrawPath() {
  GameFlushBlobs();  // the path lies over the atoms
  GameRecord& g = gGameRecord;
  const int n = g.pathLength;
  if (n < 2 || n > kBoardCells) return;  // no step to show
  const int8_t savedFirst = g.pathDir[1];
  const int8_t savedLast = g.pathDir[n - 1];
  g.pathDir[1] = static_cast<int8_t>(g.pathDir[1] + 4);  // the arrow into the target
  int8_t& last = g.pathDir[n - 1];
  if (last >= 1 && last <= 4)
    last = static_cast<int8_t>(last + 12);  // half line out of the start
  else if (last >= 5 && last <= 8)
    last = static_cast<int8_t>(last + 4);  // one step: the head only

  const GameCursor cursor = gGameCursor;
  const PathNode& target = g.closedList[g.path[0]];
  const bool onSelected = cursor.column == g.selX && cursor.row == g.selY;
  const bool onTarget = cursor.column == target.x && cursor.row == target.y;
  if (!onSelected && onTarget) {
    for (int k = n - 1; k >= 1; --k) DrawSegment(g.pathDir[k], g.closedList[g.path[k - 1]]);
  }
  g.pathDir[n - 1] = savedLast;
  g.pathDir[1] = savedFirst;
}
