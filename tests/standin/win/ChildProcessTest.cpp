// Hosts started beside this process: the hand-on once only the flush of
// the last output is left, and a host that ends without one.
#include "standin/win/ChildProcess.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds the command line of a host that imports the model, saves the drawing and, if asked, the
// picture. Both outputs have fixed names in the folder, m.dxf and m.png, which the tests look for
// afterwards.
std::vector<std::string> oneShotImport(const TestFolder& folder, const std::string& model,
                                       bool picture) {
  std::vector<std::string> arguments{HOST_PROGRAM, "--import=" + model,
                                     "--dxf=" + folder.file("m.dxf").string(), "--quiet"};
  if (picture) arguments.push_back("--png=" + folder.file("m.png").string());
  for (const char* each : {"--stopped-through-input", "--", MODULE_FILE})
    arguments.emplace_back(each);
  return arguments;
}

TEST(ChildProcessHandOn, comesWhenOnlyTheLastOutputsFlushIsLeft) {
  for (const bool picture : {false, true}) {
    SCOPED_TRACE(picture ? "with a picture" : "the drawing alone");
    // A new folder for each round keeps the first round's m.dxf from satisfying the checks of the
    // second.
    TestFolder folder;
    const std::string model = folder.file("m.stl").string();
    writeFile(model, twoFacetFile(FileKind::binary));
    const std::filesystem::path errors = folder.file("errors.txt");
    standin::ChildProcess host(oneShotImport(folder, model, picture), "", errors.string());
    ASSERT_TRUE(host.isStarted()) << host.error();
    EXPECT_TRUE(host.waitForHandOn());
    // The drawing is saved before the picture, which is then all that is left.
    if (picture) {
      // Without a picture the drawing is itself the last output, and its flush may still be
      // running here, so its file is checked only after the host has ended.
      EXPECT_TRUE(std::filesystem::exists(folder.file("m.dxf")));
    }
    EXPECT_EQ(host.wait(), 0) << contentsOf(errors);
    EXPECT_TRUE(std::filesystem::exists(folder.file("m.dxf")));
    EXPECT_EQ(std::filesystem::exists(folder.file("m.png")), picture);
  }
}

// The model does not exist, so no output is ever committed. The wait for the hand-on has to end
// with false when the host does, instead of blocking.
TEST(ChildProcessHandOn, neverComesFromAHostThatSavesNothing) {
  TestFolder folder;
  const std::filesystem::path errors = folder.file("errors.txt");
  standin::ChildProcess host(oneShotImport(folder, folder.file("missing.stl").string(), false), "",
                             errors.string());
  ASSERT_TRUE(host.isStarted()) << host.error();
  EXPECT_FALSE(host.waitForHandOn());
  EXPECT_EQ(host.wait(), 1);
  // The messages are read after wait has returned, when the host can add no more to them.
  EXPECT_NE(contentsOf(errors).find("missing.stl: no such file"), std::string::npos)
      << contentsOf(errors);
}

} // namespace
