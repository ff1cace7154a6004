// The table of the platform layer's calls that a test makes fail: which
// call fails, for how long, and with what the caller then sees; calls that
// a signal interrupts.
#include "standin/win/FileSystem.h"
#include "standin/win/FileWrite.h"
#include "standin/win/PlatformTestHooks.h"
#include "standin/win/WinTypes.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// A call that a signal interrupts (EINTR), and on Windows one that was broken
// off (ERROR_OPERATION_ABORTED, the nearest it has): on POSIX systems the
// interruption is no fault of the file and the call is made again, unless the
// signal asked the program to stop and the call writes; on Windows the call
// fails with the system's words, as nothing there interrupts a call by chance.
struct InterruptedCase {
  std::string name;
  Call call;
  standin::StopSignal signal = standin::StopSignal::none;
  // What the layer answers on this system: empty when the call was made again.
  std::string failure;
};

#ifdef _WIN32
const std::string kAborted = standin::sys::describeError(ERROR_OPERATION_ABORTED);
#endif

std::vector<InterruptedCase> interruptedCases() {
  std::vector<InterruptedCase> cases;
  for (const auto& [name, call] :
       {std::pair{"open", Call::open}, std::pair{"read", Call::read},
        std::pair{"create", Call::create}, std::pair{"write", Call::write}}) {
#ifdef _WIN32
    cases.push_back({name, call, standin::StopSignal::none, kAborted});
#else
    cases.push_back({name, call});
#endif
  }
#ifndef _WIN32
  // A reader's loop sees the stop; a write is abandoned at once.
  cases.push_back({"openWhenStopping", Call::open, standin::StopSignal::terminate});
  cases.push_back({"readWhenStopping", Call::read, standin::StopSignal::terminate});
  cases.push_back(
      {"createWhenStopping", Call::create, standin::StopSignal::terminate, "stopped by SIGTERM"});
  cases.push_back(
      {"writeWhenStopping", Call::write, standin::StopSignal::hangUp, "stopped by SIGHUP"});
#endif
  return cases;
}

class InterruptedCall : public SystemCalls, public testing::WithParamInterface<InterruptedCase> {
protected:
  void TearDown() override {
    standin::testing::setStopRequest(standin::StopSignal::none);
    SystemCalls::TearDown();
  }
};

TEST_P(InterruptedCall, IsMadeAgainOrFailsClearly) {
  const InterruptedCase& c = GetParam();
  const std::filesystem::path target = folder.file("target");
  writeFile(target, "old");
  standin::sys::testing::interruptCall(c.call, 1, c.signal);
  std::string failure;
  if (c.call == Call::open || c.call == Call::read) {
    ReadHandle file(folder.file("f").c_str());
    char bytes[8];
    const long long count = file.isValid() ? file.read(bytes, sizeof bytes) : 0;
    if (!file.isValid()) {
      failure = file.reason();
    } else if (count < 0) {
#ifdef _WIN32
      failure = standin::sys::describeError(static_cast<int>(::GetLastError()));
#else
      failure = standin::sys::describeError(errno);
#endif
    } else {
      EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(count)), "abcdef");
    }
  } else {
    standin::fs::AtomicFileWriter file(target.string());
    // Abandoned at the call, not only at the commit.
    EXPECT_EQ(file.write("new", 3), c.failure.empty());
    if (!file.commit()) {
      const std::string prefix = "cannot write " + target.string() + ": ";
      ASSERT_EQ(file.error().rfind(prefix, 0), 0u) << file.error();
      failure = file.error().substr(prefix.size());
    }
  }
  EXPECT_TRUE(standin::sys::testing::hasFailed(c.call));
  EXPECT_EQ(failure, c.failure);
  // A write made again is whole; one that failed left the old file alone.
  EXPECT_EQ(contentsOf(target),
            failure.empty() && c.call != Call::open && c.call != Call::read ? "new" : "old");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"f", "target"}));
}

INSTANTIATE_TEST_SUITE_P(Calls, InterruptedCall, testing::ValuesIn(interruptedCases()),
                         [](const auto& info) { return info.param.name; });
