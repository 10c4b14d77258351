// The fixed screen elements: rectangles of a plane copied to a place on the drawing plane.
#include <array>

#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "gfx/planes.h"

namespace {

struct ScreenElement {
  uint16_t plane;
  int16_t srcX, srcY, destX, destY, width, height;
};

// Indices 1 to 3 are kept free: the drawing code refers to elements by their number.
constexpr std::array<ScreenElement, 7> kElements{{
    {kPlaneSprites, 86, 49, 55, 60, 64, 21},  // PAUSED banner
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {kPlaneSprites, 0, 90, 30, 60, 101, 21},  // GAME OVER banner
    // the composed score, work plane to screen, and the empty score box, background to work plane
    {kPlaneScoreWork, kScoreBox.x, kScoreBox.y, kScoreBox.x, kScoreBox.y, kScoreBox.w, kScoreBox.h},
    {kPlaneBackground, kScoreBox.x, kScoreBox.y, kScoreBox.x, kScoreBox.y, kScoreBox.w, kScoreBox.h},
}};

}  // namespace

void GameDrawElement(int index) {
  if (index < 0 || index >= static_cast<int>(kElements.size())) return;
  const ScreenElement& e = kElements[index];
  if (e.plane == 0) return;
  KLDrawPlaneRect(e.plane, e.srcX, e.srcY, e.destX, e.destY, e.width, e.height);
}
