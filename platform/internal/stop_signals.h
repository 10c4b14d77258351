// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT) end it as the Exit
// command does, with the game stored. The handler only notes the signal and writes a byte to a
// pipe; a watcher thread wakes the message loop, which closes the main window. A second signal
// of the same kind, while the first is being handled, takes its default action; one that the
// program was started ignoring (nohup) stays ignored.
#pragma once

namespace plat::detail {

// Installs the handlers (once per process) and starts the watcher, which calls wake (safe to
// call from any thread) after each signal.
void CatchStopSignals(void (*wake)());
// Stops the watcher; the handlers stay, so a signal that comes later still only sets the note.
void ReleaseStopSignals();
// A signal that came and has not been taken yet (then it is taken), else 0. For the loop.
int TakeStopSignal();
// The first signal that came, else 0.
int StopSignalSeen();

}  // namespace plat::detail
