// The platform's text-mode and binary file streams.
#include "standin/win/FileStream.h"
#include "standin/win/PlatformTestHooks.h"
#include "support/StlFiles.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string readAll(const std::filesystem::path& path, std::ios::openmode mode) {
  winstd::ifstream stream(path.c_str(), mode);
  std::string text;
  char c;
  while (stream.get(c)) text += c;
  return text;
}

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

INSTANTIATE_TEST_SUITE_P(
    Bytes, TextMode,
    testing::Values(Translation{"LineFeeds", "a\nb\n", "a\nb\n"},
                    Translation{"CarriageReturnLineFeed", "a\r\nb\r\n", "a\nb\n"},
                    Translation{"LoneCarriageReturnsStay", "a\rb\r", "a\rb\r"},
                    Translation{"DoubleCarriageReturn", "a\r\r\n", "a\r\n"},
                    Translation{"EndOfFileByte", std::string("ab\x1A" "cd"), "ab"},
                    Translation{"NulIsAnOrdinaryByte", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// A read error is not the end of the file: what was read before it comes
// first, then the stream is bad, as a standard file stream is.
TEST(FileStream, AReadErrorMakesTheStreamBadAfterWhatWasReadBeforeIt) {
  using standin::sys::Call;
  TestFolder folder;
  writeFile(folder.file("f"), "one\r\ntwo\r\n");
  for (const std::ios::openmode mode : {std::ios::in, std::ios::in | std::ios::binary}) {
    // The first read gives the whole file; the second would find its end.
    standin::sys::testing::failCall(Call::read, 2, std::errc::io_error);
    winstd::ifstream stream(folder.file("f").c_str(), mode);
    char line[16];
    ASSERT_TRUE(stream.getline(line, sizeof line));
    EXPECT_STREQ(line, mode & std::ios::binary ? "one\r" : "one");
    ASSERT_TRUE(stream.getline(line, sizeof line));
    EXPECT_FALSE(stream.getline(line, sizeof line));
    EXPECT_TRUE(stream.bad());
    EXPECT_FALSE(stream.eof());
    EXPECT_TRUE(standin::sys::testing::hasFailed(Call::read));
    standin::sys::testing::clearFailures();
  }
}

#ifndef _WIN32
// A pipe opens without a writer and is refused: opening it the usual way
// would wait for one.
TEST(FileStream, APipeIsNotOpened) {
  TestFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  winstd::ifstream stream(folder.file("pipe").c_str());
  EXPECT_FALSE(stream.is_open());
  const standin::fs::ReadHandle handle(folder.file("pipe").c_str());
  EXPECT_FALSE(handle.isValid());
  EXPECT_EQ(handle.problem(), standin::fs::OpenProblem::notRegularFile);
}
#endif

TEST(TextMode, CarriageReturnAtAChunkBoundary) {
  // The buffer holds 65536 bytes: a CR as its last byte is decided by the next.
  TestFolder folder;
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
  stream.seekg(0);
  ASSERT_TRUE(stream.getline(line, sizeof line));
  EXPECT_STREQ(line, "line 0");
}

// One read the readers make, and what the stream gives for it.
struct Step {
  bool line; // getline into a buffer of size, or read of size bytes
  std::streamsize size;
};

struct Outcome {
  std::string stored;
  std::streamsize count;
  bool good, eof, fail;
  bool operator==(const Outcome&) const = default;
};

template <class Stream>
std::vector<Outcome> outcomesOf(Stream& stream, const std::vector<Step>& steps) {
  std::vector<Outcome> outcomes;
  for (const Step& step : steps) {
    std::vector<char> to(static_cast<std::size_t>(step.size) + 1, '#');
    if (step.line) {
      stream.getline(to.data(), step.size);
    } else {
      stream.read(to.data(), step.size);
    }
    outcomes.push_back({std::string(to.data(), to.size()), stream.gcount(), stream.good(),
                        stream.eof(), stream.fail()});
  }
  return outcomes;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::vector<Step> steps;
};

class ReadsAsTheLibrary : public testing::TestWithParam<ReadCase> {};

// The stream's own reads of lines and fields give the stored characters,
// count and state of the standard library's file stream, in binary mode
// (where no text is translated), from lines within its buffer to lines and
// fields across its end and the file's.
TEST_P(ReadsAsTheLibrary, LinesAndFields) {
  TestFolder folder;
  writeFile(folder.file("f"), GetParam().bytes);
  winstd::ifstream ours(folder.file("f").c_str(), std::ios::in | std::ios::binary);
  std::ifstream library(folder.file("f"), std::ios::in | std::ios::binary);
  EXPECT_EQ(outcomesOf(ours, GetParam().steps), outcomesOf(library, GetParam().steps));
}

const std::string k254(254, 'a');
const std::string kBuffer(1 << 16, 'b'); // as long as the stream's buffer

INSTANTIATE_TEST_SUITE_P(
    FileStream, ReadsAsTheLibrary,
    testing::Values(
        ReadCase{"short lines", "one\ntwo\n\nthree", {{true, 8}, {true, 8}, {true, 8}, {true, 8}, {true, 8}}},
        ReadCase{"a line of size minus one", k254 + "a\nnext\n", {{true, 256}, {true, 256}}},
        ReadCase{"a line of size", k254 + "aa\nnext\n", {{true, 256}, {true, 256}}},
        ReadCase{"a line of size one", "\nx\n", {{true, 1}, {true, 1}}},
        ReadCase{"a nul inside", std::string("a\0b\nc\n", 6), {{true, 8}, {true, 8}}},
        ReadCase{"a line across the buffer's end", kBuffer.substr(10) + "cccccccccccccccccccc\nend",
                 {{true, 1 << 17}, {true, 8}, {true, 8}}},
        ReadCase{"fields then the end", "0123456789", {{false, 4}, {false, 4}, {false, 4}, {false, 4}}},
        ReadCase{"fields across the buffer's end", kBuffer + "tail",
                 {{false, (1 << 16) - 2}, {false, 4}, {false, 2}, {false, 4}}},
        ReadCase{"a line after a field", "abcdline\n", {{false, 4}, {true, 8}, {false, 1}}}),
    [](const testing::TestParamInfo<ReadCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(FileStream, OpensOnlyReadableFiles) {
  TestFolder folder;
  EXPECT_FALSE(winstd::ifstream(folder.file("missing").c_str()).is_open());
  EXPECT_FALSE(winstd::ifstream(folder.path().c_str()).is_open());
  writeFile(folder.file("f"), "x");
  EXPECT_TRUE(winstd::ifstream(folder.file("f").c_str()).is_open());
}

TEST(FileStream, OpensByWideName) {
  TestFolder folder;
  const auto path = folder.path() / std::filesystem::path(u8"m\u00FCde.stl");
  writeFile(path, "wide");
  EXPECT_EQ(readAll(path, std::ios::in), "wide");
  winstd::ifstream stream((folder.path().wstring() + L"/m\u00FCde.stl").c_str());
  std::string text;
  EXPECT_TRUE(std::getline(stream, text));
  EXPECT_EQ(text, "wide");
}

} // namespace
