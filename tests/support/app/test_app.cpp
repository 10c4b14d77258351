// The stand-in App… callbacks.
#include "tests/support/app/test_app.h"

#include <algorithm>

namespace velbrin::test {

// Keeps one static TestApp, built on first use, that the tests and the callbacks share.
// ResetTestApp registers the callback table; from then on most callbacks append their name and
// arguments to the call log, then run the function the test has set or fall back to a plain
// default. Settings made before ResetTestApp are lost, so a test makes its own after it.
TestApp& App() {
  static TestApp app;
  return app;
}

// The space added to the prefix keeps a name from matching a longer one: "AppPenEvent" counts
// "AppPenEvent 1 50 25", but "AppPen" does not.
int CallCount(const std::string& name) {
  const auto& calls = App().calls;
  return static_cast<int>(std::count_if(
      calls.begin(), calls.end(), [&](const std::string& c) { return c == name || c.rfind(name + " ", 0) == 0; }));
}

namespace {

KLStatus AppConfigure(KLAppDescription* d) {
  App().calls.push_back("AppConfigure");
  // The test's function replaces the defaults below altogether, so it must fill in the fields it
  // needs.
  if (App().configure) return App().configure(d);
  d->highscoreVersion = 2;
  d->installKeyStringId = 7423;
  d->userKeyStringId = 7422;
  d->iconId = 10;
  d->acceleratorId = 11;
  d->classNameStringId = 7421;
  d->titleStringId = 7420;
  d->frameColourIndex = 255;
  return 0;
}

KLStatus AppOnFirstRun() {
  App().calls.push_back("AppOnFirstRun");
  return App().onFirstRun ? App().onFirstRun() : 0;
}

KLStatus AppStart() {
  App().calls.push_back("AppStart");
  return App().start ? App().start() : 0;
}

void AppStop() {
  App().calls.push_back("AppStop");
  if (App().stop) App().stop();
}

int AppHandleEvent(const KLMessage* m) { return App().handleEvent ? App().handleEvent(m) : 0; }

void AppPostEvent(const KLMessage* m) {
  // Stored by value, so a test can read the message after the caller's pointer is gone.
  App().postedEvents.push_back(*m);
  if (App().postEvent) App().postEvent(m);
}

void AppKeyEvent(uint16_t key) {
  App().calls.push_back("AppKeyEvent " + std::to_string(key));
  if (App().keyEvent) App().keyEvent(key);
}

void AppPenEvent(KLPenKind kind, int16_t x, int16_t y) {
  App().calls.push_back("AppPenEvent " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(x) + " " +
                        std::to_string(y));
  if (App().penEvent) App().penEvent(kind, x, y);
}

int AppMenuCommand(uint16_t command) {
  App().calls.push_back("AppMenuCommand " + std::to_string(command));
  return App().menuCommand ? App().menuCommand(command) : 0;
}

void AppActivate(int active) {
  App().calls.push_back("AppActivate " + std::to_string(active));
  if (App().activate) App().activate(active);
}

KLStatus AppFrame() {
  App().calls.push_back("AppFrame");
  return App().frame ? App().frame() : 0;
}

KLStatus AppRedraw() {
  App().calls.push_back("AppRedraw");
  return App().redraw ? App().redraw() : 0;
}

int AppErrorAlertMode() { return App().errorAlertMode; }

void AppSetupMenuBar(KLWindow bar) {
  App().calls.push_back("AppSetupMenuBar");
  if (App().setupMenuBar) App().setupMenuBar(bar);
}

// Entries are matched by position, so their order must follow the fields of KLAppCallbacks.
constexpr KLAppCallbacks kTestCallbacks = {
    AppConfigure, AppOnFirstRun,  AppStart,    AppStop,  AppHandleEvent, AppPostEvent,      AppKeyEvent,
    AppPenEvent,  AppMenuCommand, AppActivate, AppFrame, AppRedraw,      AppErrorAlertMode, AppSetupMenuBar,
};

}  // namespace

void ResetTestApp() {
  // Assigns in place, so references obtained from App() stay valid.
  App() = TestApp{};
  KLSetAppCallbacks(kTestCallbacks);
}

KLStatus ConfigureTestApp(KLAppDescription* description) { return AppConfigure(description); }

}  // namespace velbrin::test
