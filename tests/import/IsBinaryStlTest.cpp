// Classification of STL files as binary or ASCII by their first two lines.
#include "import/IsBinaryStl.h"
#include "standin/win/FileStream.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Classification {
  const char* name;
  std::string contents;
  bool binary;
};

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

class IsBinaryStlCases : public testing::TestWithParam<Classification> {};

TEST_P(IsBinaryStlCases, ClassifiesByTheFirstTwoLines) {
  // Through the text-mode file stream the command opens, so that line ends
  // and 0x1A bytes are those of the platform.
  TestFolder folder;
  writeFile(folder.file("model.stl"), GetParam().contents);
  winstd::ifstream stream(folder.file("model.stl").c_str());
  EXPECT_EQ(isBinaryStl(stream), GetParam().binary);
}

// Spaces may stand before either keyword but a tab may not, and case counts. The first line may
// hold 255 characters: solid and 250 more pass, one more makes the file binary. The NUL case needs
// its length of 12, or the string would end at the NUL. The 0x1A literal is split because f, a, c
// and e would otherwise be read as more hex digits. The last case is 25 + 55 = 80 header bytes and
// a facet count of 2, with no line feed to begin a second line.
INSTANTIATE_TEST_SUITE_P(
    Lines, IsBinaryStlCases,
    testing::Values(
        Classification{"Ascii", "solid cube\nfacet normal 0 0 1\n", false},
        Classification{"AsciiWithNameAndIndentedFacet", "solid bracket 7\n   facet normal 0 0 1\n", false},
        Classification{"IndentedSolid", "   solid\nfacet normal 0 0 1\n", false},
        Classification{"CarriageReturns", "solid x\r\n  facet normal 0 0 1\r\n", false},
        Classification{"KeywordsRunOn", "solidified\nfaceted\n", false},
        Classification{"TabBeforeFacet", "solid x\n\tfacet normal 0 0 1\n", true},
        Classification{"TabBeforeSolid", "\tsolid x\nfacet normal 0 0 1\n", true},
        Classification{"EmptyLineBeforeFacet", "solid x\n\nfacet normal 0 0 1\n", true},
        Classification{"CapitalSolid", "SOLID x\nfacet normal 0 0 1\n", true},
        Classification{"CapitalFacet", "solid x\nFACET normal 0 0 1\n", true},
        Classification{"EmptyFile", "", true},
        Classification{"OnlyFirstLine", "solid x\n", true},
        Classification{"FirstLineOf255", "solid" + repeat('x', 250) + "\nfacet\n", false},
        Classification{"FirstLineOf256", "solid" + repeat('x', 251) + "\nfacet\n", true},
        Classification{"NulEndsTheLineForTheTest", std::string("solid\nfa\0cet\n", 12), true},
        Classification{"EndOfFileByte", "solid x\n\x1A" "facet\n", true},
        Classification{"BinaryHeaderBeginningWithSolid",
                       "solid made by an exporter" + repeat(' ', 55) + std::string("\x02\0\0\0", 4), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The stream never opened, so neither line can be read, and that counts as binary just as an empty
// file does.
TEST(IsBinaryStl, MissingFileIsBinary) {
  winstd::ifstream stream("/nonexistent/folder/model.stl");
  EXPECT_TRUE(isBinaryStl(stream));
}

TEST(IsBinaryStl, ReadsOnlyTheFirstTwoLines) {
  std::istringstream stream("solid x\nfacet normal 0 0 1\nouter loop\n");
  EXPECT_FALSE(isBinaryStl(stream));
  // What is left in the stream shows how far the function read: the third line must still be
  // whole.
  std::string rest;
  std::getline(stream, rest);
  EXPECT_EQ(rest, "outer loop");
}

} // namespace
