// Windows only: the stand-in's text-mode stream reads the fuzz corpora the
// tests' fixtures make and the shipped examples line for line as the
// Windows C runtime's own text mode does (the ASCII reader's fixtures are
// compared in ReadAsciiStlTest.cpp).
#include "support/RuntimeTextLines.h"

#include <gtest/gtest.h>

namespace {

TEST(TextModeAgreement, EveryCorpusFileAndExampleReadsAsTheRuntimeReadsIt) {
  std::size_t compared = 0;
  for (const char* folder : {TEXT_CORPUS_DIR, EXAMPLES_DIR}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      EXPECT_EQ(linesThroughTheStream(entry.path()), linesThroughTheRuntime(entry.path())) << entry.path();
      ++compared;
    }
  }
  EXPECT_GT(compared, 0u) << "no files in " << TEXT_CORPUS_DIR << " or " << EXAMPLES_DIR;
}

} // namespace
