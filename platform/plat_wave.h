// The wave output: a stand-in for the phone's waveOut devices. Buffers written to an open
// device are played in order; each played buffer comes back marked done and the device's
// callback gets the done message (MM_WOM_DONE) on the output thread: SDL's audio thread on
// the SDL backend, the clock's thread (as the virtual clock advances) when headless.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/plat_types.h"

namespace plat {

using WaveOut = uint32_t;  // 0 is no device

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct WaveFormat {
  uint16_t formatTag;  // WAVE_FORMAT_PCM
  uint16_t channels;   // 1 or 2
  uint32_t samplesPerSec;
  uint32_t avgBytesPerSec;
  uint16_t blockAlign;     // channels x 2
  uint16_t bitsPerSample;  // 16
  uint16_t extraSize;
};

// Header flag bits.
inline constexpr uint32_t WHDR_DONE = 1;
inline constexpr uint32_t WHDR_PREPARED = 2;
inline constexpr uint32_t WHDR_INQUEUE = 16;

// A buffer handed to a device. The flags change on the output thread while the buffer is
// queued, so they are atomic.
struct WaveHeader {
  uint8_t* data = nullptr;
  uint32_t bufferLength = 0;  // bytes
  std::atomic<uint32_t> flags{0};
  uintptr_t user = 0;
};

// Results.
inline constexpr uint32_t MMSYSERR_NOERROR = 0;
inline constexpr uint32_t MMSYSERR_ERROR = 1;
inline constexpr uint32_t MMSYSERR_BADDEVICEID = 2;
inline constexpr uint32_t MMSYSERR_INVALHANDLE = 5;
inline constexpr uint32_t MMSYSERR_INVALPARAM = 11;
inline constexpr uint32_t WAVERR_BADFORMAT = 32;
inline constexpr uint32_t WAVERR_STILLPLAYING = 33;
inline constexpr uint32_t WAVERR_UNPREPARED = 34;

// Callback messages: opened, closed, a buffer played (param1 is its header).
inline constexpr uint32_t MM_WOM_OPEN = 0x3BB;
inline constexpr uint32_t MM_WOM_CLOSE = 0x3BC;
// MM_WOM_DONE (0x3BD) is in plat_types.h.

// Called without any of the wave output's own locks held, so it may prepare and write
// buffers on the same device.
using WaveOutProc = void (*)(WaveOut handle, uint32_t message, uintptr_t instance, uintptr_t param1, uintptr_t param2);

uint32_t WaveOutGetNumDevs();
uint32_t WaveOutOpen(WaveOut* handle, uint32_t device, const WaveFormat& format, WaveOutProc callback,
                     uintptr_t instance);
uint32_t WaveOutPrepareHeader(WaveOut handle, WaveHeader* header);
uint32_t WaveOutUnprepareHeader(WaveOut handle, WaveHeader* header);  // STILLPLAYING while queued
uint32_t WaveOutWrite(WaveOut handle, WaveHeader* header);            // UNPREPARED unless prepared
// Every queued buffer comes back marked done (with its done message) at once.
uint32_t WaveOutReset(WaveOut handle);
// STILLPLAYING while buffers are queued. No callback runs once this has returned.
uint32_t WaveOutClose(WaveOut handle);

// Headless: also write what is played into this WAV file instead of the one the --audio-out
// option names; an empty path goes back to the option. Takes effect at the next open.
void SetWaveOutputFile(std::string path);

// Tests: the headless backend offers count devices (-1: its usual one), of which the first
// refusing refuse every format.
void SetWaveTestDevices(int count, int refusing);

}  // namespace plat
