// The wave-output device: opens the platform's wave output, keeps two buffers circulating
// between the mixer and the device, and takes them back from the device when output is
// turned off.
#include "audio/wave_out_device.h"

#include <new>

#include "audio/sound.h"

WaveOutDevice::~WaveOutDevice() { Enable(false); }

KLStatus WaveOutDevice::Init() {
  plat::Lock lock(*deviceLock_);
  effectChannelCount_ = kEffectSlotCount;
  mixer_.stereo = 0;
  mixer_.SetRate(kMixerDefaultRate);
  mixer_.InitChannels(kEffectSlotCount);
  mixer_.SetTickCallback(nullptr, nullptr);
  return 0;
}

KLStatus WaveOutDevice::Shutdown() {
  Enable(false);
  return 0;
}

KLStatus WaveOutDevice::Enable(bool on) {
  if (on) {
    if (running_) return 0;
    output_.mix = {&mixer_, deviceLock_};
    output_.running = &running_;
    headers_ = new (std::nothrow) plat::WaveHeader[2];
    if (headers_ == nullptr) return kKLFailed;
    output_.headers = headers_;

    const uint16_t channels = mixer_.stereo ? 2 : 1;
    plat::WaveFormat format{};
    format.formatTag = plat::WAVE_FORMAT_PCM;
    format.channels = channels;
    format.samplesPerSec = kMixerDefaultRate;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = format.blockAlign * static_cast<uint32_t>(kMixerDefaultRate);
    format.bitsPerSample = 16;
    format.extraSize = 18;

    // The device count is asked again at each try: devices may come and go.
    deviceIndex_ = 0;
    plat::WaveOut handle = 0;
    while (deviceIndex_ < plat::WaveOutGetNumDevs()) {
      if (plat::WaveOutOpen(&handle, deviceIndex_, format, &WaveOutDevice::OutputCallback,
                            reinterpret_cast<uintptr_t>(&output_)) == plat::MMSYSERR_NOERROR)
        break;
      handle = 0;
      ++deviceIndex_;
    }
    // No device at all, or every one refused: nothing was opened, so nothing is written.
    if (handle == 0) {
      delete[] headers_;
      headers_ = nullptr;
      output_.headers = nullptr;
      return kKLFailed;
    }
    const uint32_t bytes = format.blockAlign * static_cast<uint32_t>(kWaveBufferFrames);
    for (int i = 0; i < 2; ++i) {
      plat::WaveHeader& h = headers_[i];
      h.flags = 0;
      h.user = 0;
      h.data = reinterpret_cast<uint8_t*>(new int16_t[bytes / 2]());
      h.bufferLength = bytes;
    }
    waveOut_ = handle;
    running_ = true;
    FillBuffer(waveOut_, &headers_[0], &output_);
    FillBuffer(waveOut_, &headers_[1], &output_);
    return 0;
  }

  {
    // Under the lock: a refill in progress ends first, and none starts after it.
    plat::Lock lock(*deviceLock_);
    running_ = false;
  }
  if (waveOut_ != 0) {
    // The device hands back what it still holds at once (its done messages refill nothing
    // now), and closing waits for a callback in progress on the output thread: the program
    // quits without waiting for the last buffers to be heard.
    plat::WaveOutReset(waveOut_);
    while (plat::WaveOutClose(waveOut_) == plat::WAVERR_STILLPLAYING) plat::WaveOutReset(waveOut_);
    for (int i = 0; i < 2; ++i) delete[] reinterpret_cast<int16_t*>(headers_[i].data);
    delete[] headers_;
    headers_ = nullptr;
    output_.headers = nullptr;
    waveOut_ = 0;
  }
  // The device lock lives as long as the device, so nothing is deleted here.
  return 0;
}

int WaveOutDevice::FillBuffer(plat::WaveOut handle, plat::WaveHeader* header, OutputContext* context) {
  plat::Lock lock(*context->mix.lock);
  const uint32_t flags = header->flags;
  if (flags & plat::WHDR_DONE) {
    plat::WaveOutUnprepareHeader(handle, header);
    header->flags = 0;
  } else if (flags & plat::WHDR_PREPARED) {
    return 0;  // still queued
  }
  if (!*context->running) return 1;
  Mixer& mixer = *context->mix.mixer;
  const int32_t frames = static_cast<int32_t>(header->bufferLength / (mixer.stereo ? 4 : 2));
  mixer.Render(reinterpret_cast<int16_t*>(header->data), frames);
  if (plat::WaveOutPrepareHeader(handle, header) != plat::MMSYSERR_NOERROR) return 0;
  if (plat::WaveOutWrite(handle, header) != plat::MMSYSERR_NOERROR) return 0;
  return 1;
}

void WaveOutDevice::OutputCallback(plat::WaveOut handle, uint32_t message, uintptr_t instance, uintptr_t /*param1*/,
                                   uintptr_t /*param2*/) {
  if (message != MM_WOM_DONE) return;
  auto* context = reinterpret_cast<OutputContext*>(instance);
  // The buffer reported done is not singled out: each one is looked at.
  FillBuffer(handle, &context->headers[0], context);
  FillBuffer(handle, &context->headers[1], context);
}

KLStatus WaveOutDevice::PlaySample(Sample* sample, uint16_t period, int16_t priority, int16_t* outChannel) {
  return PlayOnEffectChannel(sample, period, priority, outChannel);
}

KLStatus WaveOutDevice::StopAll() {
  plat::Lock lock(*deviceLock_);
  mixer_.StopAll();
  return 0;
}

KLStatus WaveOutDevice::SetVolume(uint16_t volume) { return RescaleEffectVolume(volume); }

int32_t WaveOutDevice::GetVolume() { return static_cast<int16_t>(effectVolume_); }

KLStatus WaveOutDevice::Service() { return 0; }

int WaveOutDevice::GetKind() { return kWaveOutDeviceKind; }
