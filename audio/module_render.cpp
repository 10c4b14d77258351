// Playing a module away from the sound device, into the caller's buffer.
#include "audio/module_render.h"

#include "audio/module.h"

ModuleRenderer::ModuleRenderer(S3MModule& module, int32_t order, bool stereo) {
  mixer_.SetRate(kMixerDefaultRate);
  mixer_.stereo = stereo ? 1 : 0;
  player_.SetFirstMusicChannel(4);
  player_.AttachMixer(&mixer_);
  player_.SetModule(&module);
  player_.StartAtOrder(order);
}
