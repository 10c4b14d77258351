// The main window, its procedure, the frame timer, the suspend flag and painting.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

// Declares what creates and closes the main window, paces the frames and repaints the screen. The
// timer's period is only the polling rate. KLFrameTick runs a frame once the interval given to
// KLStartFrameTimer has passed, and none while it is below 1.
inline constexpr uint32_t kKLFrameTimerId = 1;
inline constexpr uint32_t kKLFrameTimerPeriodMs = 10;

KLStatus KLCreateMainWindow(void* instance, int showCommand);
bool KLRegisterWindowClass(void* instance, const char16_t* className);
bool KLActivateExistingInstance(const char16_t* className, const char16_t* title);
int32_t KLWindowProc(KLWindow window, uint32_t message, uint32_t wParam, int32_t lParam);
int KLPaint(KLWindow window);
KLStatus KLRedrawScreen();

uint32_t KLStartFrameTimer(int16_t interval);
bool KLStopFrameTimer();
void KLSetFrameParameter(uint16_t value);
KLStatus KLFrameTick();

void KLSuspendScreen(bool suspended);
bool KLIsScreenSuspended();

void* KLGetInstance();
KLWindow KLGetMainWindow();
int32_t KLCloseMainWindow();
KLWindow KLFindThreadWindow(KLWindow window);
