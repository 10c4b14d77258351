// One instance per settings directory: a second start raises the first and ends with -16,
// leaving the stored records alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "platform/internal/instance_guard.h"
#include "platform/plat_window.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::App;
using velbrin::test::CallCount;
using velbrin::test::HeadlessPlatform;
using velbrin::test::ReadWholeFile;
using velbrin::test::ResetTestApp;
using velbrin::test::TempDir;

// The first instance, in a child process: takes the lock, says so on the pipe, and exits 0
// once a raise request has come (3 after a minute without one: the second start may be slow on
// a loaded machine, and the wait ends as soon as the request is there).
[[noreturn]] void RunFirstInstance(const TempDir& dir, int ready) {
  HeadlessPlatform platform(dir);
  if (plat::FindWindow(u"Velbrin", u"Velbrin") != 0) ::_exit(4);
  const char byte = 1;
  if (::write(ready, &byte, 1) != 1) ::_exit(5);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{plat::detail::InstanceSocket(), POLLIN, 0};
    ::poll(&p, 1, 100);
    if (plat::detail::TakeRaiseRequest()) ::_exit(0);
  }
  ::_exit(3);
}

TEST(SingleInstance, ASecondStartRaisesTheFirstAndEnds) {
  TempDir dir;
  {
    // A first run leaves records to compare.
    HeadlessPlatform platform(dir);
    ResetTestApp();
    App().start = [] {
      plat::PostMessage(KLGetMainWindow(), WM_CLOSE, 0, 0);
      return KLStatus{0};
    };
    KLMain(nullptr, nullptr, u"", 1);
  }
  const std::string before = ReadWholeFile(dir.File("config/settings.txt"));
  ASSERT_FALSE(before.empty());

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunFirstInstance(dir, pipeFds[1]);
  char byte = 0;
  ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);

  {
    HeadlessPlatform platform(dir);
    ResetTestApp();
    EXPECT_EQ(KLMain(nullptr, nullptr, u"", 1), 0);
    EXPECT_EQ(gKLContext.mainWindow, 0u);  // nothing was created
    EXPECT_EQ(CallCount("AppStart"), 0);
    EXPECT_EQ(CallCount("AppStop"), 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the first instance was not asked to raise its window";
  EXPECT_EQ(ReadWholeFile(dir.File("config/settings.txt")), before);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

}  // namespace
