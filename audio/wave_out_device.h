// The sound device of this program: the mixer device sending its output to the platform's
// wave output in two alternating buffers of 2000 frames.
#pragma once

#include <atomic>
#include <cstdint>

#include "audio/sound_device.h"
#include "platform/plat_wave.h"

inline constexpr int kWaveBufferFrames = 2000;
inline constexpr uint8_t kWaveOutDeviceKind = 3;

class WaveOutDevice : public MixerDevice {
 public:
  WaveOutDevice() = default;
  ~WaveOutDevice() override;

  KLStatus Init() override;
  KLStatus Shutdown() override;
  KLStatus Enable(bool on) override;
  KLStatus PlaySample(Sample* sample, uint16_t period, int16_t priority, int16_t* outChannel) override;
  KLStatus StopAll() override;
  KLStatus SetVolume(uint16_t volume) override;
  int32_t GetVolume() override;
  KLStatus Service() override;
  int GetKind() override;

  bool IsOutputOpen() const { return waveOut_ != 0; }
  uint32_t OutputDeviceIndex() const { return deviceIndex_; }

  // What the output thread's callback gets as its instance data.
  struct OutputContext {
    MixerCallbackContext mix;
    plat::WaveHeader* headers;         // the two buffers
    const std::atomic<bool>* running;  // clear: finished buffers are not refilled
  };

  // Refills one buffer if it is free: 1 when rendered and queued (or when output is stopping),
  // 0 when the buffer is still queued or its prepare or write failed.
  static int FillBuffer(plat::WaveOut handle, plat::WaveHeader* header, OutputContext* context);

 private:
  static void OutputCallback(plat::WaveOut handle, uint32_t message, uintptr_t instance, uintptr_t param1,
                             uintptr_t param2);

  plat::WaveOut waveOut_ = 0;
  uint32_t deviceIndex_ = 0;
  plat::WaveHeader* headers_ = nullptr;  // two, while output is open
  std::atomic<bool> running_{false};
  OutputContext output_ = {};
};
