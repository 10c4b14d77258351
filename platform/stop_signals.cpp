// Stop signals noted in an async-signal-safe way and turned into a close of the main window by
// the message loop: see stop_signals.h.
#include "platform/internal/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace plat::detail {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr char kWatcherEnds = 0;

volatile sig_atomic_t gPending = 0;  // a signal not yet taken by the loop
volatile sig_atomic_t gFirst = 0;
int gPipe[2] = {-1, -1};
// Never destroyed: a program that ends through exit() while it runs is not held up by it.
std::thread* gWatcher = nullptr;
std::atomic<void (*)()> gWake{nullptr};

void OnStopSignal(int signal) {
  const int saved = errno;
  if (gFirst == 0) gFirst = signal;
  gPending = signal;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);  // full only when already woken
  errno = saved;
}

void Watch() {
  for (;;) {
    char byte = 0;
    const ssize_t n = ::read(gPipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kWatcherEnds) return;
    if (void (*wake)() = gWake.load()) wake();
  }
}

}  // namespace

void CatchStopSignals(void (*wake)()) {
  gWake = wake;
  if (gPipe[0] < 0) {
    if (::pipe2(gPipe, O_CLOEXEC) != 0) return;
    ::fcntl(gPipe[1], F_SETFL, O_NONBLOCK);  // the handler never blocks
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the kind, while the first is handled, ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : kStopSignals) {
      // One ignored by whoever started the program (nohup, a background job) stays ignored.
      struct sigaction before {};
      if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
      ::sigaction(signal, &action, nullptr);
    }
  }
  if (!gWatcher) {
    // The watcher takes none of the signals: they go to threads that only note them.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    gWatcher = new std::thread(Watch);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
}

void ReleaseStopSignals() {
  if (!gWatcher) return;
  const char byte = kWatcherEnds;
  while (::write(gPipe[1], &byte, 1) < 0 && errno == EINTR) {
  }
  gWatcher->join();
  delete gWatcher;
  gWatcher = nullptr;
  gWake = nullptr;
}

int TakeStopSignal() {
  const int signal = gPending;
  gPending = 0;
  return signal;
}

int StopSignalSeen() { return gFirst; }

}  // namespace plat::detail
