// The DXF writer's cache of number texts: every text as std::to_chars writes
// it, the first time and again, after other values took the same entry, in
// the smallest cache and the largest.
#include "standin/host/NumberTextCache.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string shortest(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string cached(standin::NumberTextCache& cache, double value) {
  char text[standin::NumberTextCache::kRoom];
  return std::string(text, cache.write(text, value));
}

// Zeros of both signs, the longest texts (beyond what an entry keeps), the
// extremes and widened singles, each written three times in a row.
class NumberTextCacheTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(NumberTextCacheTest, writesEachValueAsToCharsDoesAgainAndAgain) {
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      1.0,
                                      -2.5,
                                      0.1,
                                      static_cast<double>(0.1f),
                                      static_cast<double>(-1.17549435e-38f),
                                      -2.2250738585072014e-308,
                                      4.9406564584124654e-324,
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max(),
                                      1e23,
                                      123456789012345680.0};
  standin::NumberTextCache cache(GetParam());
  for (const double value : values) {
    for (int time = 0; time < 3; ++time) EXPECT_EQ(cached(cache, value), shortest(value)) << value;
  }
}

// Far more values than entries, each met again after many others took the
// entries in between: a kept text is only ever its own value's.
TEST_P(NumberTextCacheTest, givesNoValueTheTextOfAnotherThatTookItsEntry) {
  std::vector<double> values;
  std::uint32_t state = 12345;
  for (int index = 0; index < 40000; ++index) {
    state = state * 1664525u + 1013904223u;
    values.push_back(static_cast<double>(static_cast<float>(state) / 65536.0f - 32768.0f));
  }
  standin::NumberTextCache cache(GetParam());
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t index = 0; index < values.size(); index += 1 + pass) {
      ASSERT_EQ(cached(cache, values[index]), shortest(values[index])) << values[index];
    }
  }
}

// Room for numbers: none, a small drawing's, more than the largest cache holds.
INSTANTIATE_TEST_SUITE_P(Sizes, NumberTextCacheTest, ::testing::Values(0, 150, 1'000'000));

} // namespace
