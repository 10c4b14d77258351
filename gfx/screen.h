// Fitting the logical screen into the window and presenting the back buffer there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/kl_types.h"
#include "gfx/planes.h"
#include "platform/plat_screen.h"
#include "platform/plat_window.h"

inline constexpr int32_t kKLScaleOne = 2048;  // fixed point 1.0
inline constexpr uint16_t kKLNoBorderPlane = 65535;
inline constexpr int16_t kKLGameWidth = 176;
inline constexpr int16_t kKLGameHeight = 180;

// The screen record. Logical pixel (x, y) is shown at window position (x - originX,
// y - originY), scaled by scale / 2048 when scaling is set.
struct KLScreen {
  int16_t originX;
  int16_t originY;
  int16_t deviceWidth;  // the usable window area of the last geometry
  int16_t deviceHeight;
  int16_t gameX;  // the logical screen; a gameWidth of 0 takes the device size
  int16_t gameY;
  int16_t gameWidth;
  int16_t gameHeight;
  int32_t scale;
  uint8_t scaling;
  KLRect present;  // the logical screen, or (0, 0, scaled size) when scaling
  KLPlane scaleBuffer;
  KLRect borders[4];  // left, right, top, bottom
  uint16_t borderColourIndex;
  uint16_t borderPlanes[2];  // left and right margin planes, kKLNoBorderPlane for none
  plat::DrawContext* paintDC;
};
extern KLScreen gKLScreen;

// Puts the screen record back to its configured start: logical screen (0, 0, 176, 180), no
// device size yet, 1:1, border colour from the application description, no border planes.
void KLResetScreen();

// Recomputes the geometry from the usable window area (with onlyIfUnset set and a device
// size already known, does nothing). Returns the logical screen rectangle.
KLRect KLCalculateScreenGeometry(int onlyIfUnset);
// The same arithmetic for a given usable area.
KLRect KLCalculateScreenGeometryFor(int16_t width, int16_t height);
// The usable window area: the main window's client area, else the device screen less the
// title and soft-key bars.
plat::Size KLGetUsableArea();

// Presents the whole logical screen (rect none) or one rectangle of it.
void KLUpdateScreen(const KLRect* rect = nullptr);
// Scales the rectangle (x, y, width, height) of the scale buffer from the back buffer.
void KLScaleRect(int16_t x, int16_t y, int16_t width, int16_t height);
// The window rectangle a logical rectangle reaches when presented (width or height 0 when
// nothing would be copied).
KLRect KLPresentedRect(const KLRect& rect);

void KLDrawScreenBorder();
void KLSetBorderPlanes(uint16_t leftPlaneId, uint16_t rightPlaneId);
void KLSetPaintDC(plat::DrawContext* dc);
plat::DrawContext* KLGetWindowDC();

int16_t KLGetScreenWidth();
int16_t KLGetScreenHeight();

KLStatus KLCreateScaleBuffer(int16_t width, int16_t height);
void KLDeleteScaleBuffer();

int KLScreenSupportsMode(int depth, int16_t width, int16_t height);
KLStatus KLSetScreenMode(int depth, int16_t width, int16_t height);
