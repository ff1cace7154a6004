// Models imported side by side when a host cannot be started for one of
// them: that model alone fails, said in its place, and the others are saved.
#include "standin/host/ImportsSideBySide.h"
#include "standin/host/OneShotImport.h"
#include "standin/win/PlatformTestHooks.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using standin::sys::Call;
using standin::sys::testing::Repeat;

struct Batch {
  TestFolder folder;
  std::vector<standin::PlannedImport> imports;
  std::string errors;
  int status = -1;

  explicit Batch(unsigned jobs) {
    for (const char* name : {"a", "b", "c"}) {
      const std::string model = folder.file(std::string(name) + ".stl").string();
      writeFile(model, twoFacetFile(FileKind::binary));
      imports.push_back({model, folder.file(std::string(name) + ".dxf").string(), {}});
    }
    // Not quiet: each model's closing line shows where it stands.
    const standin::SideBySideRequest request{HOST_PROGRAM, MODULE_FILE, false, {}, false, jobs};
    std::ostringstream transcript;
    std::ostringstream errorStream;
    status = standin::importSideBySide(request, imports, transcript, errorStream);
    errors = errorStream.str();
    standin::sys::testing::clearFailures();
  }
  bool saved(std::size_t index) const { return std::filesystem::exists(imports[index].dxf); }
  // The line that says so, with the system's words for why.
  std::string cannotStart(std::size_t index) const {
    return "cannot start a host to import " + imports[index].model + ": ";
  }
};

TEST(ImportsSideBySide, aHostThatCannotStartFailsItsModelAloneInItsPlace) {
  // One slot: the second start is the second model's.
  standin::sys::testing::failCall(Call::start, 2, std::errc::resource_unavailable_try_again);
  const Batch batch(1);
  EXPECT_EQ(batch.status, standin::kImportFailed);
  EXPECT_TRUE(batch.saved(0));
  EXPECT_FALSE(batch.saved(1));
  EXPECT_TRUE(batch.saved(2));
  const std::size_t first = batch.errors.find(batch.imports[0].model + ":");
  const std::size_t failure = batch.errors.find(batch.cannotStart(1));
  const std::size_t last = batch.errors.find(batch.imports[2].model + ":");
  ASSERT_NE(failure, std::string::npos) << batch.errors;
  EXPECT_LT(first, failure) << batch.errors;
  EXPECT_LT(failure, last) << batch.errors;
  EXPECT_NE(last, std::string::npos) << batch.errors;
}

TEST(ImportsSideBySide, noHostStartingSavesNothingAndSaysSoForEveryModel) {
  standin::sys::testing::failCall(Call::start, 1, std::errc::resource_unavailable_try_again,
                                  Repeat::fromThenOn);
  const Batch batch(3);
  EXPECT_EQ(batch.status, standin::kImportFailed);
  std::istringstream lines(batch.errors);
  std::string line;
  for (std::size_t index = 0; index < batch.imports.size(); ++index) {
    EXPECT_FALSE(batch.saved(index));
    ASSERT_TRUE(std::getline(lines, line)) << batch.errors;
    EXPECT_EQ(line.rfind(batch.cannotStart(index), 0), 0u) << line;
    EXPECT_GT(line.size(), batch.cannotStart(index).size()) << line;
  }
  EXPECT_FALSE(std::getline(lines, line)) << batch.errors;
}

} // namespace
