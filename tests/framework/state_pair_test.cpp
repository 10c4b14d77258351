// The application state pair: requested states are taken once, quit is never stored.
#include <gtest/gtest.h>

#include "framework/kl_app.h"

namespace {

class StatePair : public ::testing::Test {
 protected:
  void SetUp() override {
    KLResetFramework();
    KLSetState(512);
    KLRequestState(512);
  }
};

TEST_F(StatePair, PollTakesARequestOnce) {
  KLRequestState(16);
  EXPECT_EQ(KLGetState(), 512u);
  EXPECT_EQ(KLPollStateChange(), 16u);
  EXPECT_EQ(KLGetState(), 16u);
  EXPECT_EQ(KLPollStateChange(), 0u);
}

TEST_F(StatePair, RequestingTheCurrentStateChangesNothing) {
  KLRequestState(512);
  EXPECT_EQ(KLPollStateChange(), 0u);
}

TEST_F(StatePair, SetStateChangesAtOnceWithoutARequest) {
  KLSetState(4);
  EXPECT_EQ(KLGetState(), 4u);
  // The old request (512) now differs from the current state and is taken at the next poll.
  EXPECT_EQ(KLPollStateChange(), 512u);
}

TEST_F(StatePair, QuitIsAFlagNeverAState) {
  KLRequestState(256);
  KLSetState(256);
  EXPECT_EQ(gKLRunState.currentState, 512u);
  EXPECT_EQ(gKLRunState.requestedState, 512u);
  EXPECT_EQ(gKLContext.quitRequested, 1);
  EXPECT_EQ(KLPollStateChange(), 0u);
}

}  // namespace
