// kltool sfx: plays sound effects through the audio front on the headless platform and writes
// what the wave output played into a WAV file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "audio/sound_device.h"
#include "audio/sound_state.h"
#include "framework/kl_app.h"
#include "platform/plat_clock.h"
#include "platform/plat_probes.h"
#include "platform/plat_wave.h"
#include "tools/kltool/command.h"

namespace {

// Plays a list of sounds one after another on a simulated clock and records the mixed result. Run
// gathers the options, starts the platform, names the output file, starts the sound engine, and
// then for each id plays it and advances the clock until AllEffectsIdle says the channels are
// quiet. No time passes for the engine except through those clock steps, so leaving them out would
// leave the effects unplayed. The engine is stopped before the output file name is cleared.
constexpr uint32_t kStepMs = 10;
// Bounds the wait for one sound at 10000 / 10 = 1000 steps, so an effect that loops cannot hold
// the command forever.
constexpr uint32_t kLongestEffectMs = 10000;

bool ParseInt(const std::string& text, long* value) {
  char* end = nullptr;
  *value = std::strtol(text.c_str(), &end, 10);
  // The whole text has to be a number: "12x" stops at the x and fails. Empty text needs its own
  // test, because there too strtol ends on the closing 0.
  return !text.empty() && end != nullptr && *end == '\0';
}

bool AllEffectsIdle() {
  MixerDevice* device = KLGetMixerDevice();
  // With no device nothing can be playing, and the answer true also ends the wait in Run.
  if (device == nullptr) return true;
  // The channels are shared with the mixing side, so the device's lock is held for the whole scan.
  plat::Lock lock(*device->DeviceLock());
  for (int i = 0; i < device->EffectChannelCount() && i < kMixerChannelCount; ++i)
    if (!device->GetMixer().channels[i].IsIdle()) return false;
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: kltool sfx ID [ID ...] --out FILE.wav [--gap MS] [--stereo] [--pan P] [--period P]\n");
  return 2;
}

int Run(const std::vector<std::string>& given) {
  std::string out;
  std::vector<int> ids;
  // For pan and period, -1 means not given; neither option accepts it as a value, so the two
  // cannot be confused.
  long gapMs = 200, pan = -1, period = -1;
  bool stereo = false;
  plat::Options options;
  std::vector<kltool::Option> known = kltool::PlatformOptions(&options);
  // Makes the handler for a numeric option. The inner function copies the pointer and the limits,
  // since it is called after this one has returned; the long it points to must live until parsing
  // ends.
  auto number = [](long* into, long min, long max, const char* what) {
    return [=](const std::string& v) -> std::string {
      return kltool::ParseWhole(v, min, max, into) ? "" : std::string("takes ") + what + ", not '" + v + "'";
    };
  };
  known.push_back({"out", true, [&out](const std::string& v) -> std::string {
                     out = v;
                     return v.empty() ? "needs a file" : "";
                   }});
  known.push_back({"gap", true, number(&gapMs, 0, 60000, "milliseconds from 0 to 60000")});
  known.push_back({"pan", true, number(&pan, 0, 15, "a pan from 0 (left) to 15 (right)")});
  known.push_back({"period", true, number(&period, 1, 1000000, "a period from 1 to 1000000")});
  known.push_back({"stereo", false, [&stereo](const std::string&) -> std::string {
                     stereo = true;
                     return "";
                   }});
  const kltool::Arguments parsed = kltool::ParseArguments("sfx", given, known);
  if (parsed.status) return *parsed.status;
  for (const std::string& a : parsed.positional) {
    long v = 0;
    if (!ParseInt(a, &v)) {
      std::fprintf(stderr, "kltool sfx: '%s' is not a sound id\n", a.c_str());
      return 2;
    }
    ids.push_back(static_cast<int>(v));
  }
  if (out.empty() || ids.empty()) return Usage();

  if (!kltool::StartHeadlessPlatform(options)) return 1;
  // A platform outside the Smartphone family mixes in stereo.
  if (stereo) plat::SetPlatformType(u"PocketPC");
  // Set before KLStartSound, so that the output is recorded from its first buffer.
  plat::SetWaveOutputFile(out);
  KLResetFramework();
  if (KLStartSound() < 0) {
    std::fprintf(stderr, "kltool sfx: the audio engine did not start\n");
    return 1;
  }
  int status = 0;
  for (int id : ids) {
    int16_t channel = -1;
    const KLStatus played = KLPlaySound(id, 11, &channel);
    if (played < 0) {
      std::fprintf(stderr, "kltool sfx: sound %d: no such sound (%d)\n", id, played);
      // An unknown sound makes the command return 1 in the end, but the remaining ids are still
      // played.
      status = 1;
      continue;
    }
    // Pan and period apply to a channel, which is known only once the sound has been started.
    if (channel >= 0 && pan >= 0) KLSetSoundPan(channel, static_cast<int>(pan));
    if (channel >= 0 && period > 0) KLSetSoundPeriod(channel, static_cast<int32_t>(period));
    // The effect is mixed into the buffers as they come back from the device.
    for (uint32_t t = 0; t < kLongestEffectMs && !AllEffectsIdle(); t += kStepMs) plat::AdvanceClock(kStepMs);
    // The clock runs on between sounds, which puts the gap into the recording as well, after the
    // last sound too.
    plat::AdvanceClock(static_cast<uint32_t>(gapMs));
  }
  KLStopSound();  // lets the queued buffers play out and closes the file
  plat::SetWaveOutputFile("");
  return status;
}

}  // namespace

KLTOOL_COMMAND("sfx", "sfx ID [ID ...] --out F.wav   play sound effects headless, write the mixed output", Run);
