// The music front: the module file's directories, the one music player, its binding to the
// sound device and the stored music volume and mute flag.
#include "audio/music.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/module.h"
#include "audio/module_player.h"
#include "audio/sound.h"
#include "audio/sound_device.h"
#include "audio/sound_state.h"
#include "core/kl_device.h"
#include "core/kl_records.h"
#include "platform/plat_init.h"
#include "platform/plat_registry.h"
#include "platform/plat_window.h"
#include "platform/utf.h"

namespace {

constexpr uint16_t kNoMusicGeneration = 768;
constexpr int16_t kFirstMusicChannel = 4;
// KLPlayMusic waits this long between unbinding the old module and binding the new one.
constexpr uint32_t kSettlingMs = 10;
// Directory values are read whole, however long the host's path: the phone's 260-byte limit
// would cut a deep desktop path.
constexpr uint32_t kLongestDirectoryBytes = 65536;

// The file the music was last loaded from, for the runner's dump: it shows that a game
// (an installed one, say) found its music where it should.
std::string gLoadedMusicFile;

void DumpLoadedMusic(std::string& out) {
  out += "music=" + (gLoadedMusicFile.empty() ? std::string("none") : gLoadedMusicFile) + "\n";
}

// Hands status back unchanged, so a caller can return the result directly. Only kKLOk records the
// path; after a failure the name stays as KLLoadMusic cleared it, and the dump says "none".
KLStatus NoteLoaded(const std::u16string& path, KLStatus status) {
  if (status == kKLOk) {
    gLoadedMusicFile = plat::ToUtf8(path);
    std::replace(gLoadedMusicFile.begin(), gLoadedMusicFile.end(), '\\', '/');
  }
  return status;
}

void DestroyPlayer(ModulePlayer* player) { delete player; }

int32_t PlayerVolume() { return gKLSettings.musicOff ? 0 : gKLSettings.musicVolume; }

// One player serves every module: an existing player is kept whatever module is passed, and null
// comes back only when there is none and none could be created. A new player takes the stored
// volume and mute at once, since both may have been set before it existed.
ModulePlayer* EnsurePlayer(Module* module) {
  if (gKLAudio.musicPlayer == nullptr && module != nullptr) {
    gKLAudio.musicPlayer = module->CreatePlayer();
    if (gKLAudio.musicPlayer != nullptr) {
      gKLAudio.destroyMusicPlayer = &DestroyPlayer;
      gKLAudio.musicPlayer->SetVolume(PlayerVolume());
    }
  }
  return gKLAudio.musicPlayer;
}

std::u16string InstallDirectory() {
  plat::RegKey key = 0;
  if (plat::RegOpenKey(plat::RegRoot::LocalMachine, gKLContext.installKey, &key) != plat::ERROR_SUCCESS) return {};
  uint32_t size = 0;
  uint32_t type = 0;
  std::u16string text;
  // The first query passes no buffer and only learns type and size; the second fills a buffer of
  // that size. Any failure leaves text empty, and the key is still closed below.
  if (plat::RegQueryValue(key, u"InstallDir", &type, nullptr, &size) == plat::ERROR_SUCCESS && type == plat::REG_SZ &&
      size <= kLongestDirectoryBytes) {
    std::vector<uint8_t> bytes(size);
    if (plat::RegQueryValue(key, u"InstallDir", &type, bytes.data(), &size) == plat::ERROR_SUCCESS) {
      // Joins byte pairs, low byte first, up to the first zero unit. The bytes 41 00 5C 00 00 00
      // give "A\" and stop at i = 4; an odd last byte is never read as half a unit.
      for (uint32_t i = 0; i + 1 < size; i += 2) {
        const char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
      }
    }
  }
  plat::RegCloseKey(key);
  return text;
}

}  // namespace

KLStatus KLLoadMusic(Module* module, const char16_t* fileName) {
  if (module == nullptr || fileName == nullptr) return kKLFailed;
  EnsurePlayer(module);
  if (KLGetOSGeneration() == kNoMusicGeneration) return kKLRefused;
  plat::AddDumpWriter(DumpLoadedMusic);
  gLoadedMusicFile.clear();
  const std::u16string name(fileName);
  if (gKLApp.musicDirectory[0] != 0) {
    const std::u16string path = std::u16string(gKLApp.musicDirectory) + u"\\" + name;
    const int32_t result = module->Load(path);
    // A failed load's -1 masks to 0xFFFF, so control falls through to the installation directory.
    if ((result & 0xFFFF) == 0) return NoteLoaded(path, static_cast<KLStatus>(result));
  }
  const std::u16string path = InstallDirectory() + u"\\" + name;
  return NoteLoaded(path, module->Load(path) == 0 ? kKLOk : kKLFailed);
}

KLStatus KLPlayMusic(Module* module) {
  ModulePlayer* player = EnsurePlayer(module);
  if (player == nullptr) return kKLFailed;
  player->SetModule(nullptr);
  plat::Sleep(kSettlingMs);
  player->SetModule(module);
  if (Mixer* mixer = player->AttachedMixer()) {
    MixerDevice* device = KLGetMixerDevice();
    // The device's lock guards only the device's own mixer, hence the address comparison; with any
    // other mixer StopAll runs unlocked.
    plat::CriticalSection* lock = device != nullptr && &device->GetMixer() == mixer ? device->DeviceLock() : nullptr;
    if (lock != nullptr) lock->Enter();
    mixer->StopAll();
    if (lock != nullptr) lock->Leave();
  }
  player->SetFirstMusicChannel(kFirstMusicChannel);
  // Failing here leaves the module bound to the player, only without a device.
  if (gKLAudio.soundDevice == nullptr) return kKLFailed;
  return player->AttachDevice(gKLAudio.soundDevice, kFirstMusicChannel);
}

KLStatus KLSetMusicVolume(uint16_t volume) {
  gKLSettings.musicVolume = volume;
  if (gKLAudio.musicPlayer != nullptr) gKLAudio.musicPlayer->SetVolume(PlayerVolume());
  return kKLOk;
}

// The stored volume survives muting: with 300 stored, muting sends the player 0 and unmuting sends
// 300 again.
KLStatus KLSetMusicMute(bool mute) {
  gKLSettings.musicOff = mute ? 1 : 0;
  return KLSetMusicVolume(gKLSettings.musicVolume);
}

// While muted this is not the stored level, so passing it back to KLSetMusicVolume would overwrite
// that level with 0.
uint16_t KLGetMusicVolume() { return gKLSettings.musicOff ? 0 : gKLSettings.musicVolume; }

bool KLGetMusicMute() { return gKLSettings.musicOff != 0; }

ModulePlayer* KLGetMusicPlayer() { return gKLAudio.musicPlayer; }
