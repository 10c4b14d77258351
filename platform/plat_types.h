// The platform layer's message, key and message-box codes, with the numeric values the
// framework has always used; the message record itself is in plat_message.h.
#pragma once

#include <cstdint>

#include "platform/plat_message.h"

// Message ids.
inline constexpr uint32_t WM_CREATE = 1;
inline constexpr uint32_t WM_DESTROY = 2;
inline constexpr uint32_t WM_SIZE = 5;
inline constexpr uint32_t WM_ACTIVATE = 6;
inline constexpr uint32_t WM_SETFOCUS = 7;
inline constexpr uint32_t WM_KILLFOCUS = 8;
inline constexpr uint32_t WM_ENABLE = 10;
inline constexpr uint32_t WM_PAINT = 15;
inline constexpr uint32_t WM_CLOSE = 16;
inline constexpr uint32_t WM_QUIT = 18;
inline constexpr uint32_t WM_SETTINGCHANGE = 26;
inline constexpr uint32_t WM_KEYDOWN = 256;
inline constexpr uint32_t WM_KEYUP = 257;
inline constexpr uint32_t WM_CHAR = 258;
inline constexpr uint32_t WM_INITDIALOG = 272;
inline constexpr uint32_t WM_COMMAND = 273;
inline constexpr uint32_t WM_TIMER = 275;
inline constexpr uint32_t WM_HSCROLL = 276;
inline constexpr uint32_t WM_VSCROLL = 277;
inline constexpr uint32_t WM_INITMENUPOPUP = 279;
inline constexpr uint32_t WM_MOUSEMOVE = 512;
inline constexpr uint32_t WM_LBUTTONDOWN = 513;
inline constexpr uint32_t WM_LBUTTONUP = 514;
inline constexpr uint32_t WM_ENTERMENULOOP = 529;
inline constexpr uint32_t WM_EXITMENULOOP = 530;
inline constexpr uint32_t WM_HOTKEY = 786;
inline constexpr uint32_t MM_WOM_DONE = 0x3BD;  // a wave-output buffer has been played

// WM_ACTIVATE kinds.
inline constexpr uint32_t WA_INACTIVE = 0;
inline constexpr uint32_t WA_ACTIVE = 1;
inline constexpr uint32_t WA_CLICKACTIVE = 2;

// WM_MOUSEMOVE word parameter: the left button is held.
inline constexpr uint32_t MK_LBUTTON = 1;

// WM_SETTINGCHANGE word parameter when the input panel changed.
inline constexpr uint32_t SPI_SETSIPINFO = 224;

// Virtual keys.
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_PAUSE = 0x13;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_F1 = 0x70;  // left soft key
inline constexpr uint32_t VK_F2 = 0x71;  // right soft key

// Message-box styles and answers.
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_TYPEMASK = 0xF;
inline constexpr uint32_t MB_ICONHAND = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr uint32_t MB_ICONASTERISK = 0x40;
inline constexpr uint32_t MB_ICONMASK = 0xF0;
inline constexpr uint32_t MB_SETFOREGROUND = 0x10000;
inline constexpr uint32_t MB_TOPMOST = 0x40000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
