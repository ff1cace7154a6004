// What a terminal is shown of text that holds control characters, and that a
// file or a pipe gets the bytes as they are.
#include "standin/host/TerminalStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShownCase {
  std::string name;
  std::string text;
  std::string shown;
};

class ShownOnATerminalTest : public ::testing::TestWithParam<ShownCase> {};

// Each text is checked twice, through the function alone and through a stream that takes its
// output for a terminal, so the two cannot drift apart.
TEST_P(ShownOnATerminalTest, controlCharactersAreEscapedAndTheRestStays) {
  EXPECT_EQ(standin::escapeControlCharacters(GetParam().text), GetParam().shown);
  std::ostringstream terminal;
  {
    // The stream ends before the result is read, so text it still holds is written first. A lone
    // lead byte at the end depends on this.
    standin::TerminalStream stream(terminal, true);
    stream << GetParam().text;
  }
  EXPECT_EQ(terminal.str(), GetParam().shown);
}

// In UTF-8 the C1 controls are C2 80 to C2 9F, while C2 A0 is a no-break space and stays. Literals
// are split after \x9b because a following 2 would be read as another hex digit. The text with a
// NUL gives its length, 4, or it would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownOnATerminalTest,
    ::testing::Values(ShownCase{"titleAndClear", "a\x1b]0;owned\x07\x1b[2Jb",
                                "a\\x1b]0;owned\\x07\\x1b[2Jb"},
                      ShownCase{"carriageReturnAndBackspace", "ok\rno\bx", "ok\\x0dno\\x08x"},
                      ShownCase{"nulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
                      ShownCase{"lineFeedAndTabStay", "\n one\ttwo\n", "\n one\ttwo\n"},
                      ShownCase{"c1ControlsInUtf8",
                                "x\xc2\x9b"
                                "2J\xc2\x85",
                                "x\\xc2\\x9b2J\\xc2\\x85"},
                      ShownCase{"lettersBeyondAsciiStay", "Ma\xc3\x9f \xc2\xa0\xe2\x82\xac",
                                "Ma\xc3\x9f \xc2\xa0\xe2\x82\xac"},
                      ShownCase{"aLoneLeadByteStays", "end\xc2", "end\xc2"}),
    [](const auto& info) { return info.param.name; });

TEST(TerminalStreamTest, aC1ControlSplitBetweenTwoWritesIsEscaped) {
  std::ostringstream terminal;
  {
    standin::TerminalStream stream(terminal, true);
    // The flush comes between the two bytes of one control. Had the first byte gone out as it is,
    // the expected \xc2 escape could no longer be written.
    stream << "x\xc2" << std::flush;
    stream << "\x9b"
              "2J";
  }
  EXPECT_EQ(terminal.str(), "x\\xc2\\x9b2J");
}

TEST(TerminalStreamTest, aFileOrAPipeGetsTheBytesAsTheyAre) {
  const std::string text = "a\x1b]0;owned\x07\r\xc2\x9b\n";
  std::ostringstream file;
  {
    standin::TerminalStream stream(file, false);
    stream << text;
  }
  EXPECT_EQ(file.str(), text);
}

} // namespace
