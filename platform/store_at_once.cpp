// Storing at once and ending: see store_at_once.h and SetStoreAtOnce in plat_init.h.
#include "platform/internal/store_at_once.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/internal/platform_state.h"
#include "platform/internal/recorder.h"
#include "platform/plat_init.h"

namespace plat {
namespace {

std::atomic<void (*)()> gStore{nullptr};

}  // namespace

void SetStoreAtOnce(void (*store)()) { gStore = store; }

namespace detail {

void StoreAtOnceAndEnd(int status, const char* line) {
  std::fprintf(stderr, "velbrin: %s\n", line);
  // Only once: a failure inside the store (it may not reach the display either) ends at once.
  static std::atomic<bool> storing{false};
  if (!storing.exchange(true)) {
    if (void (*store)() = gStore.load()) store();
    CloseSettingsStore();
    StopRecording();
  }
  std::fflush(stderr);
  ::_exit(status);
}

}  // namespace detail
}  // namespace plat
