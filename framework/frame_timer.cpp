// The frame timer and its pacing, the screen-suspend flag, and the paint path.
#include "core/kl_clock.h"
#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "gfx/screen.h"
#include "platform/plat_window.h"

uint32_t KLStartFrameTimer(int16_t interval) {
  gKLRunState.frameInterval = interval;
  return plat::SetTimer(gKLContext.mainWindow, kKLFrameTimerId, kKLFrameTimerPeriodMs);
}

bool KLStopFrameTimer() {
  gKLRunState.frameInterval = -1;
  return plat::KillTimer(gKLContext.mainWindow, kKLFrameTimerId);
}

void KLSetFrameParameter(uint16_t value) { gKLRunState.frameParameter = value; }

KLStatus KLFrameTick() {
  const int16_t interval = gKLRunState.frameInterval;
  if (interval < 1) return kKLOk;
  const uint32_t now = KLGetTickCount() / 10;
  if (KLHundredthsBetween(gKLContext.lastFrameTime, now) < static_cast<uint32_t>(interval)) return kKLOk;
  const KLStatus status = KLGetAppCallbacks().frame();
  if (status < 0) return status;
  // Late frames are not caught up: the next one is due an interval after this one began.
  gKLContext.lastFrameTime = now;
  return kKLOk;
}

void KLSuspendScreen(bool suspended) { gKLContext.suspended = suspended ? 1 : 0; }

bool KLIsScreenSuspended() { return gKLContext.suspended != 0; }

KLStatus KLRedrawScreen() {
  if (gKLContext.suspended) return kKLOk;
  KLCalculateScreenGeometry(0);
  KLDrawScreenBorder();
  return KLGetAppCallbacks().redraw();
}

int KLPaint(KLWindow window) {
  if (window != gKLContext.mainWindow) return 0;
  plat::DrawContext* dc = plat::BeginPaint(window);
  KLSetPaintDC(dc);
  KLRedrawScreen();
  KLSetPaintDC(nullptr);
  plat::EndPaint(window, dc);
  return 1;
}
