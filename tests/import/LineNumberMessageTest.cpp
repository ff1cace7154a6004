// The line-numbered messages, exact on both sides of the int range.
#include "import/LineNumberMessage.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct LineCase {
  long long lineNumber;
  std::string printed;
};

class LineNumberMessage : public testing::TestWithParam<LineCase> {};

TEST_P(LineNumberMessage, NamesTheLineWithItsDecimalNumber) {
  ScriptedHost session;
  // Both messages go to one transcript in the order of the calls, and neither ends with a line
  // feed, since each begins with one.
  printFormatProblemInLine(GetParam().lineNumber);
  printImportEndedAtLine(GetParam().lineNumber);
  EXPECT_EQ(session.transcript(), "\n there is problem in the format of the file in the line " +
                                      GetParam().printed + "!\n the import ended at the line " +
                                      GetParam().printed + ", before the end of the file!");
}

// INT_MAX + 1LL is added as long long, so it gives 2147483648 and not an int overflow. A number
// cut to 32 bits would print wrongly from that case on.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineNumberMessage,
    testing::Values(LineCase{0, "0"}, LineCase{4, "4"}, LineCase{INT_MAX, "2147483647"},
                    LineCase{INT_MAX + 1LL, "2147483648"}, LineCase{10'000'000'000LL, "10000000000"},
                    LineCase{LLONG_MAX, "9223372036854775807"}));

} // namespace
