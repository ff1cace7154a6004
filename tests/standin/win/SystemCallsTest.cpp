// The table of the platform layer's calls that a test makes fail: which
// call fails, for how long, and with what the caller then sees.
#include "standin/win/PlatformTestHooks.h"
#include "standin/win/FileSystem.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

namespace {

using standin::fs::ReadHandle;
using standin::sys::Call;
using standin::sys::testing::Repeat;

class SystemCalls : public testing::Test {
protected:
  void SetUp() override { writeFile(folder.file("f"), "abcdef"); }
  void TearDown() override { standin::sys::testing::clearFailures(); }
  TestFolder folder;
};

TEST_F(SystemCalls, TheNthCallFailsOnceOrFromThenOn) {
  for (const Repeat repeat : {Repeat::once, Repeat::fromThenOn}) {
    ReadHandle file(folder.file("f").c_str());
    ASSERT_TRUE(file.isValid());
    standin::sys::testing::failCall(Call::read, 2, std::errc::io_error, repeat);
    char byte;
    EXPECT_EQ(file.read(&byte, 1), 1);
    EXPECT_FALSE(standin::sys::testing::hasFailed(Call::read));
    EXPECT_EQ(file.read(&byte, 1), -1);
    EXPECT_TRUE(standin::sys::testing::hasFailed(Call::read));
    EXPECT_EQ(file.read(&byte, 1), repeat == Repeat::once ? 1 : -1);
    EXPECT_EQ(file.read(&byte, 1), repeat == Repeat::once ? 1 : -1);
    standin::sys::testing::clearFailures();
    EXPECT_EQ(file.read(&byte, 1), 1);
  }
}

TEST_F(SystemCalls, EachKindCountsOnlyItsOwnCalls) {
  standin::sys::testing::failCall(Call::seek, 1, std::errc::io_error);
  ReadHandle file(folder.file("f").c_str());
  char bytes[2];
  EXPECT_EQ(file.read(bytes, 2), 2);
  EXPECT_EQ(file.size(), 6);
  EXPECT_FALSE(standin::sys::testing::hasFailed(Call::seek));
  EXPECT_FALSE(file.seek(4));
  EXPECT_TRUE(file.seek(4));
  EXPECT_EQ(file.read(bytes, 2), 2);
  EXPECT_EQ(std::string(bytes, 2), "ef");
}

TEST_F(SystemCalls, AFailedOpenSaysWhatTheSystemWouldSay) {
  standin::sys::testing::failCall(Call::open, 1, std::errc::permission_denied);
  const ReadHandle refused(folder.file("f").c_str());
  EXPECT_FALSE(refused.isValid());
  EXPECT_EQ(refused.problem(), standin::fs::OpenProblem::unreadable);
  const ReadHandle missing(folder.file("missing").c_str());
  EXPECT_EQ(missing.problem(), standin::fs::OpenProblem::missing);
  // The words of the planned error are those the system has for its own.
  EXPECT_NE(refused.reason(), missing.reason());
  EXPECT_FALSE(refused.reason().empty());
}

} // namespace
