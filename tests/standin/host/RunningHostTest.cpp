// Which host the SDK reaches while several live: the newest, and when it
// ends the one before it, whatever order they end in.
#include "seam/HostSdk.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string lastLine(const ScriptedHost& session) {
  const std::string transcript = session.transcript();
  return transcript.substr(transcript.rfind('\n') + 1);
}

TEST(RunningHost, TheNewestHostIsReachedAndTheOneBeforeItWhenItEnds) {
  ScriptedHost first;
  {
    ScriptedHost second;
    acutPrintf(ACRX_T("\nto the second"));
    EXPECT_EQ(lastLine(second), "to the second");
  }
  acutPrintf(ACRX_T("\nto the first"));
  EXPECT_EQ(lastLine(first), "to the first");
}

TEST(RunningHost, AnOlderHostEndingLeavesTheNewerOneReached) {
  auto first = std::make_unique<ScriptedHost>();
  ScriptedHost second;
  first.reset();
  acutPrintf(ACRX_T("\nstill the second"));
  EXPECT_EQ(lastLine(second), "still the second");
}

} // namespace
