// The audio targets' shared step: a loaded sample played for a few output buffers through a
// mixer set up as the sound device sets up an effect channel.
#pragma once

#include "audio/sample.h"

namespace velbrin::fuzz {

void PlaySampleBriefly(const Sample& sample);

}  // namespace velbrin::fuzz
