// The table of the game's callbacks: registered once at entry, with a default for every entry
// the game leaves null.
#include "framework/kl_app.h"

namespace {

// Keeps one process-wide table of callbacks in which a null entry is replaced by a default that
// mostly does nothing and reports success or "not handled". Callers fetch the table and can call
// through its entries without testing for null.
KLStatus NoStatus() { return kKLOk; }
KLStatus NoConfigure(KLAppDescription*) { return kKLOk; }
void NoStop() {}
int NoEvent(const KLMessage*) { return 0; }
void NoPostEvent(const KLMessage*) {}
void NoKey(uint16_t) {}
void NoPen(KLPenKind, int16_t, int16_t) {}
int NoCommand(uint16_t) { return 0; }
void NoActivate(int) {}
int ShowAlerts() { return 2; }
void NoMenuBar(KLWindow) {}

// The initialisers are positional, so they must follow the member order of KLAppCallbacks.
constexpr KLAppCallbacks kDefaults = {NoConfigure, NoStatus,  NoStatus,   NoStop,   NoEvent,  NoPostEvent, NoKey,
                                      NoPen,       NoCommand, NoActivate, NoStatus, NoStatus, ShowAlerts,  NoMenuBar};

// Starts out as the defaults, so the entries can be called even before KLSetAppCallbacks has run.
KLAppCallbacks gCallbacks = kDefaults;

template <typename F>
void Take(F& entry, F given, F fallback) {
  entry = given ? given : fallback;
}

}  // namespace

void KLSetAppCallbacks(const KLAppCallbacks& c) {
  // Each call replaces the whole table: an entry left null goes back to its default and does not
  // keep the callback of an earlier call.
  Take(gCallbacks.configure, c.configure, kDefaults.configure);
  Take(gCallbacks.onFirstRun, c.onFirstRun, kDefaults.onFirstRun);
  Take(gCallbacks.start, c.start, kDefaults.start);
  Take(gCallbacks.stop, c.stop, kDefaults.stop);
  Take(gCallbacks.handleEvent, c.handleEvent, kDefaults.handleEvent);
  Take(gCallbacks.postEvent, c.postEvent, kDefaults.postEvent);
  Take(gCallbacks.keyEvent, c.keyEvent, kDefaults.keyEvent);
  Take(gCallbacks.penEvent, c.penEvent, kDefaults.penEvent);
  Take(gCallbacks.menuCommand, c.menuCommand, kDefaults.menuCommand);
  Take(gCallbacks.activate, c.activate, kDefaults.activate);
  Take(gCallbacks.frame, c.frame, kDefaults.frame);
  Take(gCallbacks.redraw, c.redraw, kDefaults.redraw);
  Take(gCallbacks.errorAlertMode, c.errorAlertMode, kDefaults.errorAlertMode);
  Take(gCallbacks.setupMenuBar, c.setupMenuBar, kDefaults.setupMenuBar);
}

const KLAppCallbacks& KLGetAppCallbacks() { return gCallbacks; }
