// The write layer and the host's saves through it: each step that can fail,
// the targets it refuses, and what a finished write leaves behind.
#include "standin/win/FileWrite.h"
#include "standin/win/HandOn.h"
#include "standin/win/PlatformTestHooks.h"
#include "standin/win/StopRequests.h"
#include "standin/win/WinTypes.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = standin::fs;
using standin::sys::Call;

// The system's words for a full disk, which a failing step gives (Wine's
// differ from those of Windows).
#ifdef _WIN32
const std::string kDiskFull = standin::sys::describeError(ERROR_DISK_FULL);
#else
const std::string kDiskFull = "No space left on device";
#endif

constexpr const char* kOldContents = "the old contents\n";

// Every fault planned by a test ends with it.
class WriteFaultTest : public ::testing::Test {
protected:
  void TearDown() override { standin::sys::testing::clearFailures(); }
  TestFolder folder;
};

bool writeWhole(const std::string& path, const std::string& data, std::string& error) {
  fs::AtomicFileWriter file(path);
  file.write(data.data(), data.size() / 2);
  file.write(data.data() + data.size() / 2, data.size() - data.size() / 2);
  const bool written = file.commit();
  error = file.error();
  return written;
}

// The writers of the host's files, each saving to a path.
enum class Writer { layer, dxfout, pngout };

bool save(Writer writer, const std::string& path, std::string& error) {
  if (writer == Writer::layer) return writeWhole(path, "new contents\n", error);
  ScriptedHost session({writer == Writer::dxfout ? "dxfout" : "pngout", path});
  session.host().runSession(true);
  error = session.errors();
  if (!error.empty() && error.back() == '\n') error.pop_back();
  return !session.host().hadHostError();
}

struct StepCase {
  Writer writer;
  Call step;
  int occurrence;
  std::string name;
};

class FailedStepTest : public WriteFaultTest, public ::testing::WithParamInterface<StepCase> {};

// Whichever step fails, the old file is as it was, nothing else is left in
// its folder, and the message names the file and the reason.
TEST_P(FailedStepTest, leavesTheOldTargetAsItWasAndSaysWhy) {
  const StepCase& step = GetParam();
  const std::filesystem::path target = folder.file("drawing.out");
  writeFile(target, kOldContents);
  standin::sys::testing::failCall(step.step, step.occurrence, std::errc::no_space_on_device);
  std::string error;
  EXPECT_FALSE(save(step.writer, target.string(), error));
  EXPECT_EQ(error, "cannot write " + target.string() + ": " + kDiskFull);
  EXPECT_EQ(contentsOf(target), kOldContents);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"drawing.out"});
}

std::vector<StepCase> stepCases() {
  const std::pair<Writer, const char*> writers[] = {
      {Writer::layer, "layer"}, {Writer::dxfout, "dxfout"}, {Writer::pngout, "pngout"}};
  // Windows renames the file through its handle and closes it after: its
  // close cannot fail the write.
  const std::tuple<Call, int, const char*> steps[] = {{Call::create, 1, "create"},
                                                      {Call::write, 1, "firstWrite"},
                                                      {Call::flush, 1, "flush"},
#ifndef _WIN32
                                                      {Call::close, 1, "close"},
#endif
                                                      {Call::rename, 1, "rename"}};
  std::vector<StepCase> cases;
  for (const auto& [writer, writerName] : writers) {
    for (const auto& [step, occurrence, stepName] : steps) {
      cases.push_back({writer, step, occurrence, std::string(writerName) + "_" + stepName});
    }
  }
  // The layer's own test writes twice: the second write fails too.
  cases.push_back({Writer::layer, Call::write, 2, "layer_secondWrite"});
#ifndef _WIN32
  // Cairo hands a picture over in many small pieces; GDI+ encodes it in
  // memory, which is written in one.
  cases.push_back({Writer::pngout, Call::write, 3, "pngout_thirdWrite"});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedStepTest, ::testing::ValuesIn(stepCases()),
                         [](const auto& info) { return info.param.name; });

// When a request to stop comes during a write: before it starts, between two
// writes, or after the last one (the flush can take long).
enum class StopMoment { beforeCreating, betweenWrites, beforeCommitting };

class StoppedWriteTest : public WriteFaultTest, public ::testing::WithParamInterface<StopMoment> {
protected:
  void TearDown() override {
    standin::testing::setStopRequest(standin::StopSignal::none);
    WriteFaultTest::TearDown();
  }
};

// Whenever the request comes, the write is abandoned: the old file is as it
// was and nothing else is left in its folder.
TEST_P(StoppedWriteTest, abandonsTheWriteAndLeavesTheOldTarget) {
  const std::filesystem::path target = folder.file("drawing.out");
  writeFile(target, kOldContents);
  const auto stopAt = [](StopMoment moment) {
    if (GetParam() == moment) standin::testing::setStopRequest(standin::StopSignal::terminate);
  };
  stopAt(StopMoment::beforeCreating);
  {
    fs::AtomicFileWriter file(target.string());
    file.write("new ", 4);
    stopAt(StopMoment::betweenWrites);
    file.write("contents\n", 9);
    stopAt(StopMoment::beforeCommitting);
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), "cannot write " + target.string() + ": stopped by SIGTERM");
  }
  EXPECT_EQ(contentsOf(target), kOldContents);
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"drawing.out"});
}

std::string nameOf(const ::testing::TestParamInfo<StopMoment>& info) {
  const char* const names[] = {"beforeCreating", "betweenWrites", "beforeCommitting"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Moments, StoppedWriteTest,
                         ::testing::Values(StopMoment::beforeCreating, StopMoment::betweenWrites,
                                           StopMoment::beforeCommitting),
                         nameOf);

// POSIX's kinds of files, links and modes; Windows has its own (see the
// folder case below).
#ifndef _WIN32
// Anything but a regular file is refused before it is touched.
struct RefusedCase {
  std::string name;
  // Makes the target in the folder; returns its path.
  std::string (*make)(const std::filesystem::path& folder);
  std::string reason;
};

class RefusedTargetTest : public WriteFaultTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTargetTest, isLeftAloneWithAMessage) {
  const std::string target = GetParam().make(folder.path());
  struct stat before;
  ASSERT_EQ(::lstat(target.c_str(), &before), 0);
  std::string error;
  EXPECT_FALSE(writeWhole(target, "new contents\n", error));
  EXPECT_EQ(error, "cannot write " + target + ": " + GetParam().reason);
  struct stat after;
  ASSERT_EQ(::lstat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RefusedTargetTest,
    ::testing::Values(
        RefusedCase{"folder",
                    [](const std::filesystem::path& folder) {
                      std::filesystem::create_directory(folder / "sub");
                      return (folder / "sub").string();
                    },
                    "not a regular file"},
        RefusedCase{"fifo",
                    [](const std::filesystem::path& folder) {
                      const std::string path = (folder / "pipe").string();
                      ::mkfifo(path.c_str(), 0600);
                      return path;
                    },
                    "not a regular file"},
        // Only looked at: the device is never opened, written or removed.
        RefusedCase{"deviceNode", [](const std::filesystem::path&) { return std::string("/dev/null"); },
                    "not a regular file"},
        RefusedCase{"linkToAFolder",
                    [](const std::filesystem::path& folder) {
                      std::filesystem::create_directory(folder / "sub");
                      std::filesystem::create_symlink(folder / "sub", folder / "link");
                      return (folder / "link").string();
                    },
                    "not a regular file"},
        RefusedCase{"linkToNothing",
                    [](const std::filesystem::path& folder) {
                      std::filesystem::create_symlink(folder / "missing", folder / "link");
                      return (folder / "link").string();
                    },
                    "a link to a file that does not exist"}),
    [](const auto& info) { return info.param.name; });

TEST_F(WriteFaultTest, aLinkToAFileStaysAndTheFileItNamesIsReplaced) {
  const std::filesystem::path real = folder.file("real.dxf");
  const std::filesystem::path link = folder.file("link.dxf");
  writeFile(real, kOldContents);
  std::filesystem::create_symlink(real, link);
  std::string error;
  ASSERT_TRUE(writeWhole(link.string(), "new contents\n", error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contentsOf(real), "new contents\n");
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"link.dxf", "real.dxf"}));
}

// The modes files are created with, seen by standing in for the C library's
// open: the executable's own definition comes first for the stand-in's
// library too. What a file is created with, others may read before any
// later change of its mode.
std::vector<unsigned> createdModes;
bool recordingCreatedModes = false;

} // namespace

extern "C" int open(const char* path, int flags, ...) {
  unsigned mode = 0;
  if (flags & O_CREAT) {
    std::va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, unsigned);
    va_end(arguments);
    if (recordingCreatedModes) createdModes.push_back(mode);
  }
  using Open = int (*)(const char*, int, ...);
  static const auto systemOpen = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
  return systemOpen(path, flags, mode);
}

namespace {

class CreatedModeTest : public WriteFaultTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(CreatedModeTest, theTemporaryIsNeverWiderThanTheFileItReplaces) {
  const std::filesystem::path target = folder.file("drawing.dxf");
  writeFile(target, kOldContents);
  ::chmod(target.c_str(), GetParam());
  const mode_t mask = ::umask(0);
  createdModes.clear();
  recordingCreatedModes = true;
  std::string error;
  const bool written = writeWhole(target.string(), "new contents\n", error);
  recordingCreatedModes = false;
  ::umask(mask);
  ASSERT_TRUE(written) << error;
  ASSERT_EQ(createdModes.size(), 1u);
  EXPECT_EQ(createdModes[0] & ~(GetParam() | 0600u), 0u) << std::oct << createdModes[0];
  struct stat status;
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, CreatedModeTest, ::testing::Values(0600u, 0640u, 0400u, 0664u, 0666u),
                         [](const auto& info) {
                           std::ostringstream name;
                           name << "mode" << std::oct << info.param;
                           return name.str();
                         });

// Root saving over another user's file gives it back to that user and group.
TEST_F(WriteFaultTest, theNewFileKeepsTheOldOnesOwnerAndGroupWhereTheProcessMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::filesystem::path target = folder.file("drawing.dxf");
  writeFile(target, kOldContents);
  constexpr uid_t kOtherUser = 65534;
  constexpr gid_t kOtherGroup = 65534;
  ASSERT_EQ(::chown(target.c_str(), kOtherUser, kOtherGroup), 0);
  ::chmod(target.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(writeWhole(target.string(), "new contents\n", error)) << error;
  struct stat status;
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kOtherUser);
  EXPECT_EQ(status.st_gid, kOtherGroup);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(contentsOf(target), "new contents\n");
}

TEST_F(WriteFaultTest, theNewFileKeepsTheOldOnesPermissions) {
  const std::filesystem::path target = folder.file("drawing.dxf");
  writeFile(target, kOldContents);
  ::chmod(target.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(writeWhole(target.string(), "new contents\n", error)) << error;
  struct stat status;
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

#else
TEST_F(WriteFaultTest, aFolderIsLeftAloneWithAMessage) {
  const std::filesystem::path target = folder.path() / "sub";
  std::filesystem::create_directory(target);
  std::string error;
  EXPECT_FALSE(writeWhole(target.string(), "new contents\n", error));
  EXPECT_EQ(error, "cannot write " + target.string() + ": not a regular file");
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_TRUE(std::filesystem::is_empty(target));
}
#endif

TEST_F(WriteFaultTest, aNameAtTheLengthLimitIsWritten) {
  const std::filesystem::path target = folder.file(std::string(250, 'n') + ".dxf");
  std::string error;
  ASSERT_TRUE(writeWhole(target.string(), "new contents\n", error)) << error;
  EXPECT_EQ(contentsOf(target), "new contents\n");
  EXPECT_EQ(namesIn(folder.path()).size(), 1u);
}

// Writers of one path at once each write their own temporary file: the
// target ends as one of them whole, never a mixture.
TEST_F(WriteFaultTest, concurrentWritesOfOnePathGiveOneWholeFile) {
  const std::filesystem::path target = folder.file("drawing.dxf");
  std::vector<std::string> versions;
  for (char fill = 'a'; fill < 'g'; ++fill) versions.push_back(std::string(1 << 20, fill));
  std::vector<std::thread> writers;
  std::vector<std::string> errors(versions.size());
  for (std::size_t index = 0; index < versions.size(); ++index) {
    writers.emplace_back([&, index] { writeWhole(target.string(), versions[index], errors[index]); });
  }
  for (std::thread& writer : writers) writer.join();
  for (const std::string& error : errors) EXPECT_EQ(error, "");
  EXPECT_NE(std::find(versions.begin(), versions.end(), contentsOf(target)), versions.end());
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"drawing.dxf"});
}

#ifndef _WIN32
// The hand-on goes back on the standard input: here one end of a line whose
// other end the test reads, in place of the test's own input.
class HandOnTest : public WriteFaultTest {
protected:
  void SetUp() override {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line_), 0);
    savedInput_ = ::dup(0);
    ASSERT_EQ(::dup2(line_[0], 0), 0);
  }
  void TearDown() override {
    ::dup2(savedInput_, 0);
    for (int each : {savedInput_, line_[0], line_[1]}) ::close(each);
    WriteFaultTest::TearDown();
  }
  // Whether the notice is there, without waiting for one.
  bool noticeCame() const {
    char notice;
    return ::recv(line_[1], &notice, 1, MSG_DONTWAIT) == 1;
  }
  std::string file(const char* name) const { return folder.file(name).string(); }

  int line_[2] = {-1, -1};
  int savedInput_ = -1;
};

TEST_F(HandOnTest, comesWithTheNextCommitBeforeItsFlushAndOnlyThen) {
  std::string error;
  ASSERT_TRUE(writeWhole(file("before.dxf"), "data", error)) << error;
  EXPECT_FALSE(noticeCame());
  standin::handOnBeforeNextFlush();
  // A flush that fails shows that the notice came before it.
  standin::sys::testing::failCall(Call::flush, 1, std::errc::io_error);
  EXPECT_FALSE(writeWhole(file("asked.dxf"), "data", error));
  EXPECT_TRUE(noticeCame());
  ASSERT_TRUE(writeWhole(file("after.dxf"), "data", error)) << error;
  EXPECT_FALSE(noticeCame());
}

TEST_F(HandOnTest, waitsForACommitWhenTheWriteFailsBeforeIt) {
  standin::handOnBeforeNextFlush();
  standin::sys::testing::failCall(Call::write, 1, std::errc::no_space_on_device);
  std::string error;
  EXPECT_FALSE(writeWhole(file("failed.dxf"), "data", error));
  EXPECT_FALSE(noticeCame());
  ASSERT_TRUE(writeWhole(file("committed.dxf"), "data", error)) << error;
  EXPECT_TRUE(noticeCame());
}
#endif

} // namespace
