// The platform's text-mode and binary file streams.
#include "standin/win/FileStream.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unformatted get takes whitespace and NUL bytes as they come, so the result shows just what the
// stream's mode did to the file.
std::string readAll(const std::filesystem::path& path, std::ios::openmode mode) {
  winstd::ifstream stream(path.c_str(), mode);
  std::string text;
  char c;
  while (stream.get(c)) text += c;
  return text;
}

// Both sides are std::string so that a NUL can sit inside them; that row passes the length 3,
// without which "a\0b" would end after "a".
struct Translation {
  const char* name;
  std::string bytes;
  std::string text;
};

class TextMode : public testing::TestWithParam<Translation> {};

TEST_P(TextMode, TranslatesAsThePlatformDoes) {
  TestFolder folder;
  writeFile(folder.file("f"), GetParam().bytes);
  EXPECT_EQ(readAll(folder.file("f"), std::ios::in), GetParam().text);
  EXPECT_EQ(readAll(folder.file("f"), std::ios::in | std::ios::binary), GetParam().bytes);
}

// A carriage return is dropped only directly before a line feed, so "a\r\r\n" keeps its first one.
// Byte 0x1A ends the text after "ab", while the binary read still returns all five bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TextMode,
    testing::Values(Translation{"LineFeeds", "a\nb\n", "a\nb\n"},
                    Translation{"CarriageReturnLineFeed", "a\r\nb\r\n", "a\nb\n"},
                    Translation{"LoneCarriageReturnsStay", "a\rb\r", "a\rb\r"},
                    Translation{"DoubleCarriageReturn", "a\r\r\n", "a\r\n"},
                    Translation{"EndOfFileByte", std::string("ab\x1A" "cd"), "ab"},
                    Translation{"NulIsAnOrdinaryByte", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMode, CarriageReturnAtAChunkBoundary) {
  // The buffer holds 65536 bytes: a CR as its last byte is decided by the next.
  TestFolder folder;
  // With 65535 the CR is the last byte of the first buffer and the LF opens the second; 131071
  // does the same one buffer later, and 65534 fits the pair inside the first. The final CR has no
  // next byte and must stay.
  for (std::size_t lead : {65535u, 65534u, 131071u}) {
    const std::string bytes = std::string(lead, 'x') + "\r\nend\r";
    writeFile(folder.file("f"), bytes);
    EXPECT_EQ(readAll(folder.file("f"), std::ios::in), std::string(lead, 'x') + "\nend\r");
  }
}

TEST(TextMode, TellGivesFileOffsets) {
  TestFolder folder;
  std::string bytes;
  for (int line = 0; line < 20000; ++line) bytes += "line " + std::to_string(line) + "\r\n";
  writeFile(folder.file("f"), bytes);
  winstd::ifstream stream(folder.file("f").c_str());
  char line[256];
  std::size_t expected = 0;
  for (int index = 0; index < 20000; ++index) {
    ASSERT_TRUE(stream.getline(line, sizeof line));
    expected = bytes.find("\r\n", expected) + 2;
    ASSERT_EQ(static_cast<std::size_t>(stream.tellg()), expected) << "after line " << index;
  }
  stream.seekg(0, std::ios::end);
  EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), bytes.size());
  // Going back from the end must bring the first line again, not leftover buffered text.
  stream.seekg(0);
  ASSERT_TRUE(stream.getline(line, sizeof line));
  EXPECT_STREQ(line, "line 0");
}

TEST(FileStream, OpensOnlyReadableFiles) {
  TestFolder folder;
  EXPECT_FALSE(winstd::ifstream(folder.file("missing").c_str()).is_open());
  EXPECT_FALSE(winstd::ifstream(folder.path().c_str()).is_open());
  writeFile(folder.file("f"), "x");
  EXPECT_TRUE(winstd::ifstream(folder.file("f").c_str()).is_open());
}

TEST(FileStream, OpensByWideName) {
  TestFolder folder;
  // The literal is split because "d" and "e" are hex digits and would extend the \xBC escape. C3
  // BC is the UTF-8 form of U+00FC, so the wide name below must reach this same file.
  writeFile(folder.file("m\xC3\xBC" "de.stl"), "wide");
  EXPECT_EQ(readAll(folder.path() / "m\xC3\xBC" "de.stl", std::ios::in), "wide");
  winstd::ifstream stream((folder.path().wstring() + L"/m\u00FCde.stl").c_str());
  std::string text;
  EXPECT_TRUE(std::getline(stream, text));
  EXPECT_EQ(text, "wide");
}

} // namespace
