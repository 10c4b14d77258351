// Every status value of the framework in one list. An operation that can fail returns a signed
// 16-bit status: negative is failure, zero or positive success, and callers test only the sign.
// Values are shared between engines (-2, -5, -7, -9, -18): each name says what its producer
// means by it.
#pragma once

#include <cstdint>

using KLStatus = int16_t;

inline constexpr KLStatus kKLOk = 0;

// Start-up (the alerts of KLReportStatus are chosen by these).
inline constexpr KLStatus kKLFailed = -1;           // generic failure, window creation
inline constexpr KLStatus kKLNoMemory = -2;         // out of memory loading graphics
inline constexpr KLStatus kKLNoGraphicsStore = -7;  // the store of the game's graphics failed
inline constexpr KLStatus kKLNoHeap = -9;           // allocating a framework table failed
inline constexpr KLStatus kKLNoStorage = -10;       // out of storage memory
inline constexpr KLStatus kKLDeclined = -11;        // the game declined to start
inline constexpr KLStatus kKLAlreadyRunning = -16;  // another instance was brought to the front
inline constexpr KLStatus kKLNoGraphicsMode = -17;  // no usable graphics mode for the screen

// Planes, bitmaps and image resources.
inline constexpr KLStatus kKLNoStore = -2;      // a pixel store could not be created
inline constexpr KLStatus kKLNoSuchPlane = -3;  // no such plane
inline constexpr KLStatus kKLNoResource = -5;   // resource not found
// A bitmap resource whose headers or rows do not fit it or are not understood.
inline constexpr KLStatus kKLBadBitmap = -7;
// An image resource cut short, or whose lengths, counts, offsets or indices point outside it
// or outside what is being made from it.
inline constexpr KLStatus kKLBadResource = -7;
inline constexpr KLStatus kKLWrongDepth = -8;      // wrong graphics depth
inline constexpr KLStatus kKLOutOfMemory = -9;     // out of memory
inline constexpr KLStatus kKLPlnWrongDepth = -18;  // a plane image loaded at a depth other than 16

// Blobs.
inline constexpr KLStatus kKLBlobNoSlot = -2;  // no free blob slot
inline constexpr KLStatus kKLNoSuchBlob = -5;  // no such blob

// JPEG-coded plane images.
inline constexpr KLStatus kKLJpegBadSize = -1;  // a size the decoder does not take
inline constexpr KLStatus kKLJpegBadData = -7;  // data that cannot be decoded

// High-score tables.
inline constexpr KLStatus kKLHighscoreNoDefault = -5;    // the default string could not be built
inline constexpr KLStatus kKLHighscoreDamaged = -13;     // the integrity value does not match
inline constexpr KLStatus kKLHighscoreOldVersion = -14;  // another version or too old an encoding

// The audio front (besides 0 and kKLFailed).
inline constexpr KLStatus kKLNoSample = -5;  // no such sample
inline constexpr KLStatus kKLRefused = -18;  // the engine refuses the request
