// Storing everything a stop stores, when the stop itself can no longer run (the display has
// gone): the records go in one replacement of the store, and no engine is stopped.
#include "framework/kl_app.h"
#include "persistence/preferences.h"

void KLStoreAtOnce() {
  KLBeginPreferencesBatch();
  // A stop under way has called the game's stop already.
  if (gKLContext.started && !gKLContext.stopping) KLGetAppCallbacks().stop();
  if (gKLContext.recordsRead) KLSaveFrameworkRecords();
  KLEndPreferencesBatch();
}
