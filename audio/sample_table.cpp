// The sound table: the samples of resources 4000 … 4031, loaded at start-up and released at
// shut-down.
#include <new>

#include "audio/sample.h"
#include "audio/sound.h"
#include "audio/sound_device.h"
#include "audio/sound_state.h"

// Fills a table in which place i holds the sample of resource 4000 + i, releasing any earlier
// table first. A sound that fails to load leaves its place null, and the call is refused only if
// none loads or the table cannot be allocated. A device that cannot play samples gets an empty
// table and 0.
KLStatus KLLoadSampleResources() {
  KLUnloadSampleResources();
  gKLAudio.soundTable = new (std::nothrow) Sample*[kKLSoundTableSize]();
  if (gKLAudio.soundTable == nullptr) return kKLRefused;
  gKLAudio.soundTableSize = kKLSoundTableSize;
  if (gKLAudio.soundDevice != nullptr && !gKLAudio.soundDevice->CanPlaySamples()) return 0;

  int stored = 0;
  for (int i = 0; i < kKLSoundTableSize; ++i) {
    auto* sample = new (std::nothrow) Sample;
    if (sample == nullptr) continue;
    sample->LoadFromResource(nullptr, static_cast<uint16_t>(kKLFirstSoundId + i));
    if (sample->loaded) {
      gKLAudio.soundTable[i] = sample;
      ++stored;
    } else {
      sample->Unload();
      delete sample;
    }
  }
  return stored > 0 ? 0 : kKLRefused;
}

void KLUnloadSampleResources() {
  if (gKLAudio.soundTable == nullptr) return;
  for (int i = 0; i < gKLAudio.soundTableSize; ++i) {
    Sample* sample = gKLAudio.soundTable[i];
    if (sample == nullptr) continue;
    // Sample has no destructor, so delete alone would leak a decoded buffer it owns.
    sample->Unload();
    delete sample;
  }
  delete[] gKLAudio.soundTable;
  gKLAudio.soundTable = nullptr;
}
