// Stand-in App… callbacks for the engine's tests, registered as the framework's callback table:
// each records its call and does what the test sets, or a plain default.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/kl_app.h"

namespace velbrin::test {

struct TestApp {
  std::function<KLStatus(KLAppDescription*)> configure;  // default: the game's own values
  std::function<KLStatus()> onFirstRun;
  std::function<KLStatus()> start;
  std::function<void()> stop;
  std::function<int(const KLMessage*)> handleEvent;
  std::function<void(const KLMessage*)> postEvent;
  std::function<void(uint16_t)> keyEvent;
  std::function<void(KLPenKind, int16_t, int16_t)> penEvent;
  std::function<int(uint16_t)> menuCommand;
  std::function<void(int)> activate;
  std::function<KLStatus()> frame;
  std::function<KLStatus()> redraw;
  std::function<void(KLWindow)> setupMenuBar;
  int errorAlertMode = 2;
  // "AppStart", "AppFrame", "AppPenEvent 1 50 25", … in the order they were called.
  std::vector<std::string> calls;
  std::vector<KLMessage> postedEvents;
};

TestApp& App();
// Clears every setting and the call log, and registers the stand-in callbacks with the
// framework.
void ResetTestApp();
// The stand-in AppConfigure: what the test set, or the game's own description.
KLStatus ConfigureTestApp(KLAppDescription* description);
// How many times a callback was called ("AppFrame").
int CallCount(const std::string& name);

}  // namespace velbrin::test
