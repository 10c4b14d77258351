// The screen record and its geometry: 1:1 or scaled, centred, with border rectangles.
#include "gfx/screen.h"

#include <algorithm>

#include "core/kl_records.h"
#include "platform/plat_window.h"

// Fits a fixed-size logical screen into whatever window area there is, and keeps the result in the
// one shared record gKLScreen. The window area is measured, clamped to 16 bits and turned into a
// scale, a presented rectangle, an origin and up to four border rectangles. Setting a mode changes
// the logical size and then runs the same calculation. The scale buffer lives in the record too,
// and is made during the calculation when scaling is needed.
KLScreen gKLScreen = {0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      kKLGameWidth,
                      kKLGameHeight,
                      kKLScaleOne,
                      0,
                      {0, 0, kKLGameWidth, kKLGameHeight},
                      {},
                      {},
                      0,
                      {kKLNoBorderPlane, kKLNoBorderPlane},
                      nullptr};

namespace {

// Window size and scale in which the image is still shown 1:1 (about a fifth larger at most).
constexpr int32_t kOneToOneLow = 2040;
// In units of 1/2048, so a 176 by 180 image stays 1:1 in a 200 by 200 window (ratios 2327 and
// 2275). Both axes must lie in the range.
constexpr int32_t kOneToOneHigh = 2457;

KLRect GameRect() { return {gKLScreen.gameX, gKLScreen.gameY, gKLScreen.gameWidth, gKLScreen.gameHeight}; }

}  // namespace

void KLResetScreen() {
  // Must come before the assignment, which overwrites scaleBuffer with an empty plane and so loses
  // the hold on its stores.
  KLDeleteScaleBuffer();
  gKLScreen = {0,
               0,
               0,
               0,
               0,
               0,
               kKLGameWidth,
               kKLGameHeight,
               kKLScaleOne,
               0,
               {0, 0, kKLGameWidth, kKLGameHeight},
               {},
               {},
               0,
               {kKLNoBorderPlane, kKLNoBorderPlane},
               nullptr};
  // Read from gKLApp at each reset, so the application description has to be filled in by then.
  gKLScreen.borderColourIndex = gKLApp.frameColourIndex;
}

plat::Size KLGetUsableArea() {
  // Without an input panel the usable area is the main window's client area.
  const KLWindow window = gKLContext.mainWindow;
  if (window && plat::IsWindow(window)) return plat::GetClientSize(window);
  const plat::ScreenSize screen = plat::GetScreenSize();
  return {screen.width, std::max(0, screen.height - plat::kTitleBarHeight - plat::kSoftKeyBarHeight)};
}

KLRect KLCalculateScreenGeometry(int onlyIfUnset) {
  if (onlyIfUnset && gKLScreen.deviceWidth != 0) return GameRect();
  const plat::Size area = KLGetUsableArea();
  // Clamped before narrowing: a width of 40000 would otherwise turn negative in 16 bits.
  return KLCalculateScreenGeometryFor(static_cast<int16_t>(std::clamp(area.width, 0, 32767)),
                                      static_cast<int16_t>(std::clamp(area.height, 0, 32767)));
}

KLRect KLCalculateScreenGeometryFor(int16_t width, int16_t height) {
  KLScreen& s = gKLScreen;
  const int W = width, H = height;
  s.originX = 0;
  s.originY = 0;
  // The window's client area lies below the title bar already, so the side borders start at
  // its top.
  const int top = 0;
  // Borders are set below only where a margin exists, so those of an earlier window size must be
  // emptied here.
  for (KLRect& border : s.borders) border.w = border.h = 0;
  s.deviceWidth = width;
  s.deviceHeight = height;
  // Happens once: the size taken here stays, and a later window of another size is fitted around
  // it.
  if (s.gameWidth == 0) {
    s.gameX = s.originX;
    s.gameY = s.originY;
    s.gameWidth = width;
    s.gameHeight = height;
  }
  // The 1:1 result is set first and remains if no scale buffer can be made.
  s.present = GameRect();
  s.scaling = 0;
  s.scale = kKLScaleOne;
  if ((s.gameWidth != W || s.gameHeight != H) && s.gameWidth > 0 && s.gameHeight > 0) {
    const int32_t sx = W * kKLScaleOne / s.gameWidth;
    const int32_t sy = H * kKLScaleOne / s.gameHeight;
    const bool oneToOne = sx >= kOneToOneLow && sx <= kOneToOneHigh && sy >= kOneToOneLow && sy <= kOneToOneHigh;
    // The smaller ratio keeps the proportions and fits both axes: a 240 by 268 window gives 2792
    // and 3049, so 2792 is used and the image becomes 239 by 245.
    const int32_t scale = std::min(sx, sy);
    // A window too small to show a single pixel stays 1:1 and clipped.
    if (!oneToOne && scale > 0) {
      const int pw = s.gameWidth * scale / kKLScaleOne;
      const int ph = s.gameHeight * scale / kKLScaleOne;
      // The buffer width is rounded up to a multiple of 4 (239 becomes 240), while present keeps
      // the exact width.
      if (pw > 0 && ph > 0 && KLCreateScaleBuffer(static_cast<int16_t>((pw + 3) & ~3), static_cast<int16_t>(ph)) >= 0) {
        s.scaling = 1;
        s.scale = scale;
        s.present = {0, 0, static_cast<int16_t>(pw), static_cast<int16_t>(ph)};
      }
    }
  }
  const int pw = s.present.w, ph = s.present.h;
  if (pw < W) {
    // Zero or negative, since window position is x - originX. An image larger than the window
    // keeps origin 0 and is cut at the right and bottom.
    s.originX = static_cast<int16_t>((pw - W) / 2);
    s.borders[0] = {0, static_cast<int16_t>(top), static_cast<int16_t>(1 - s.originX), static_cast<int16_t>(H + 1)};
    s.borders[1] = {static_cast<int16_t>(pw + (1 - s.originX) - 2), static_cast<int16_t>(top),
                    static_cast<int16_t>(2 - s.originX), static_cast<int16_t>(H + 1)};
  }
  if (ph < H) {
    // With ph 245 and H 268 this is -11, so the image covers rows 11 to 255; the top border is 13
    // high and the bottom one starts at row 256.
    s.originY = static_cast<int16_t>((ph - H) / 2);
    s.borders[2] = {0, 0, static_cast<int16_t>(W), static_cast<int16_t>(2 - s.originY)};
    s.borders[3] = {0, static_cast<int16_t>(ph + (2 - s.originY) - 2), static_cast<int16_t>(W),
                    static_cast<int16_t>(2 - s.originY)};
  }
  return GameRect();
}

int16_t KLGetScreenWidth() { return gKLScreen.gameWidth; }

int16_t KLGetScreenHeight() { return gKLScreen.gameHeight; }

KLStatus KLCreateScaleBuffer(int16_t width, int16_t height) {
  KLPlane& buffer = gKLScreen.scaleBuffer;
  // A buffer of the right size is kept: its contents have no defined value anyway.
  if (buffer.image && buffer.width == width && buffer.height == height) return kKLOk;
  return KLCreatePlaneStores(&buffer, width, height, false);
}

// Returning to 1:1 does not release the buffer, so test scaling, not the buffer, to learn whether
// the image is scaled.
void KLDeleteScaleBuffer() { KLReleasePlane(&gKLScreen.scaleBuffer); }

int KLScreenSupportsMode(int depth, int16_t, int16_t) { return depth == 16 ? 1 : 0; }

KLStatus KLSetScreenMode(int depth, int16_t width, int16_t height) {
  if (!KLScreenSupportsMode(depth, width, height)) return kKLNoGraphicsMode;
  gKLScreen.gameX = 0;
  gKLScreen.gameY = 0;
  gKLScreen.gameWidth = width;
  gKLScreen.gameHeight = height;
  // Passing 0 forces the calculation even though a device size may already be known.
  KLCalculateScreenGeometry(0);
  return kKLOk;
}
