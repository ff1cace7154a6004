// Every platform call and every database call made to fail in turn: the
// n-th call for n = 1, 2, ... until a whole session (the module loaded, an
// import, the drawing saved, the host ended) no longer meets the failure, and
// at every n the session ends sound.
#include "standin/host/CommandLine.h"
#include "standin/host/ModuleLoader.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/sdk/AcDbTestHooks.h"
#include "standin/win/PlatformTestHooks.h"
#include "support/DrawingContents.h"
#include "support/ScriptedHost.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using standin::RefusableCall;
using standin::sys::Call;
using standin::sys::testing::Repeat;

// A platform call that fails anywhere in the session, or a database call
// that the host refuses during the import, with a status or by running out
// of memory, which ends the command wherever the product holds an object.
struct Failure {
  std::string name;
  std::optional<Call> call;
  std::optional<RefusableCall> refusal;
  Acad::ErrorStatus status = Acad::eOk;
  bool outOfMemory = false;
};

std::vector<Failure> everyFailure() {
  std::vector<Failure> failures;
  for (const Call call : standin::sys::kEveryCall)
    failures.push_back({standin::sys::nameOf(call), call});
  failures.push_back({"databaseAdd", {}, RefusableCall::add, Acad::eDuplicateRecordName});
  failures.push_back({"databaseAppend", {}, RefusableCall::appendAcDbEntity, Acad::eInvalidInput});
  failures.push_back({"databaseSetLayer", {}, RefusableCall::setLayer, Acad::eKeyNotFound});
  failures.push_back({"databaseOpen", {}, RefusableCall::open, Acad::eWasOpenForWrite});
  for (const auto& [name, call] :
       {std::pair{"Add", RefusableCall::add}, std::pair{"Append", RefusableCall::appendAcDbEntity},
        std::pair{"SetLayer", RefusableCall::setLayer}, std::pair{"Open", RefusableCall::open},
        std::pair{"Allocate", RefusableCall::allocate}}) {
    failures.push_back({std::string("outOfMemoryAt") + name, {}, call, Acad::eOk, true});
  }
  return failures;
}

constexpr const char* kOldDrawing = "the drawing saved before\n";

// How many of the faces, from the first, are the file's facets in its
// order; the two facets are the same in either kind of file.
std::size_t facesOfTheFile(const std::vector<FaceContents>& faces) {
  const double facets[2][9] = {{0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 1, 1, 2, 1, 1, 1, 2, 1}};
  std::size_t face = 0;
  for (; face < faces.size() && face < 2; ++face) {
    for (int corner = 0; corner < 3; ++corner) {
      const AcGePoint3d& point = faces[face].corners[corner];
      const double* want = facets[face] + 3 * corner;
      if (point.x != want[0] || point.y != want[1] || point.z != want[2]) return face;
    }
  }
  return face;
}

#ifndef _WIN32
std::size_t openFileCount() {
  const std::filesystem::directory_iterator descriptors("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(descriptors), end(descriptors)));
}
#endif

// The process's current folder while this lives.
class CurrentFolder {
public:
  explicit CurrentFolder(const std::filesystem::path& folder) {
    std::filesystem::current_path(folder);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;
  ~CurrentFolder() { std::filesystem::current_path(previous_); }

private:
  const std::filesystem::path previous_ = std::filesystem::current_path();
};

class FaultSweep : public testing::TestWithParam<std::tuple<Failure, Repeat, FileKind>> {
protected:
  void TearDown() override { standin::sys::testing::clearFailures(); }

  // One session with the nth call of the kind failing; false when the
  // session made fewer calls of that kind.
  bool sessionMeetsFailure(long long nth);

  TestFolder folder;
};

bool FaultSweep::sessionMeetsFailure(long long nth) {
  const auto& [failure, repeat, kind] = GetParam();
  const std::filesystem::path model = folder.file("model.stl");
  const std::filesystem::path drawing = folder.file("drawing.dxf");
  writeFile(model, twoFacetFile(kind));
  writeFile(drawing, kOldDrawing);
  const std::size_t aliveBefore = standin::liveObjectCount();
#ifndef _WIN32
  const std::size_t filesBefore = openFileCount();
#endif
  const std::string at = failure.name + " call " + std::to_string(nth);

  bool met = false;
  bool saved = false;
  bool told = false;  // a message of the import, or the host's error of the load or the save
  bool whole = false; // the file's two faces
  {
    // Replies for a second import, after the first met the database's failure;
    // the model named in the current folder, so that the host asks for the
    // folder too.
    const CurrentFolder inFolder(folder.path());
    const std::string named = model.filename().string();
    ScriptedHost session({"", named, "", named});
    standin::Host& host = session.host();
    if (failure.call)
      standin::sys::testing::failCall(*failure.call, nth, std::errc::io_error, repeat);
    std::string error;
    const bool loaded = host.modules().load(MODULE_FILE, error);
    // A module's greeting on loading is no message of the import.
    const int messagesBefore = host.commandLine().messageCount();
    std::optional<standin::RefusedCalls> refused;
    bool ended = false; // by the host, out of memory
    if (loaded) {
      const int count = repeat == Repeat::once ? 1 : INT_MAX;
      if (failure.outOfMemory) {
        refused.emplace(*failure.refusal, std::bad_alloc(), static_cast<int>(nth - 1), count);
      } else if (failure.refusal) {
        refused.emplace(*failure.refusal, failure.status, static_cast<int>(nth - 1), count);
      }
      EXPECT_TRUE(host.runCommand("stlin")) << at;
      if (refused) met = refused->refusedCount() > 0;
      // The host's out-of-memory end is no message of the import.
      ended =
          session.transcript().find("\nOut of memory: the command was ended.") != std::string::npos;
    }
    const int messages = host.commandLine().messageCount() - messagesBefore - ended;
    EXPECT_LE(messages, 1) << at << session.transcript();
    EXPECT_EQ(standin::openObjectCount(host.database()), 0u) << at;
    // The file's faces, those before the failure: none read as the other kind.
    const std::vector<FaceContents> faces = modelSpaceFaces(host.database());
    EXPECT_EQ(facesOfTheFile(faces), faces.size()) << at << session.transcript();
    whole = faces.size() == 2 && facesOfTheFile(faces) == 2;
    if (refused) {
      // However the first import ended, the drawing serves the next as before.
      refused.reset();
      const int messagesAfterFirst = host.commandLine().messageCount();
      EXPECT_TRUE(host.runCommand("stlin")) << at;
      EXPECT_EQ(host.commandLine().messageCount(), messagesAfterFirst)
          << at << session.transcript();
      EXPECT_EQ(modelSpaceFaces(host.database()).size(), faces.size() + 2) << at;
      EXPECT_EQ(standin::openObjectCount(host.database()), 0u) << at;
    }
    saved = host.saveDxf(drawing.string(), error);
    told = messages > 0 || ended || !loaded || !saved;
  }
  if (failure.call) {
    met = standin::sys::testing::hasFailed(*failure.call);
    standin::sys::testing::clearFailures();
  }
  // A failure that cost anything is said; one that cost nothing (the meter's
  // size, closing a file that was read) is not, as the import succeeded.
  EXPECT_TRUE(!met || told || (saved && whole)) << at << ": a loss went unsaid";
  EXPECT_EQ(standin::liveObjectCount(), aliveBefore) << at;
#ifndef _WIN32
  EXPECT_EQ(openFileCount(), filesBefore) << at;
#endif
  // Saved whole, or the old drawing as it was; no temporary file left.
  const std::string written = contentsOf(drawing);
  if (saved) {
    EXPECT_TRUE(written.size() > 4 && written.compare(written.size() - 4, 4, "EOF\n") == 0) << at;
  } else {
    EXPECT_EQ(written, kOldDrawing) << at;
  }
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"drawing.dxf", "model.stl"})) << at;
  return met;
}

#ifdef FAULT_SWEEP_REPORT_DIR
// The n reached, for ./run-tests to print: a passing test's output is not shown.
void report(const std::string& name, const std::string& line) {
  std::filesystem::create_directories(FAULT_SWEEP_REPORT_DIR);
  std::ofstream(std::filesystem::path(FAULT_SWEEP_REPORT_DIR) / (name + ".txt")) << line << '\n';
}
#endif

TEST_P(FaultSweep, everySessionEndsSound) {
  // Far beyond the calls a session of a two-facet file makes.
  constexpr long long kLimit = 10000;
  long long nth = 1;
  while (nth < kLimit && sessionMeetsFailure(nth)) {
    if (HasFailure()) return;
    ++nth;
  }
  EXPECT_LT(nth, kLimit);
#ifdef FAULT_SWEEP_REPORT_DIR
  const auto& [failure, repeat, kind] = GetParam();
  const std::string release = "r" + std::to_string(STANDIN_RELEASE);
  const std::string file = kind == FileKind::binary ? "binary" : "ascii";
  const std::string mode = repeat == Repeat::once ? "once" : "fromThenOn";
  report(release + "-" + file + "-" + mode + "-" + failure.name,
         release + " " + file + " " + mode + " " + failure.name + " " + std::to_string(nth));
#endif
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultSweep,
                         testing::Combine(testing::ValuesIn(everyFailure()),
                                          testing::Values(Repeat::once, Repeat::fromThenOn),
                                          testing::Values(FileKind::binary, FileKind::ascii)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) == Repeat::once ? "Once"
                                                                           : "FromThenOn") +
                                  (std::get<2>(info.param) == FileKind::binary ? "Binary"
                                                                               : "Ascii");
                         });

} // namespace
