// Vertex lines read into exact doubles, and malformed lines reported once.
#include "import/ParseVertexLine.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

// The parser is given no line number, so its message has none; the numbered message is printed
// separately by the file's reader.
const char kFormatMessage[] = "\n there is problem in the format of the file!";

// %a writes the double in hex without rounding, so two values that differ in the last bit also
// read differently in a failure. The longest finite text, such as -0x1.fffffffffffffp+1023, is 24
// characters, well within 64.
std::string hexText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Equal bit for bit: tells 0.3 from 0.30000000000000004 and -0 from 0.
testing::AssertionResult sameBits(const char* expectedExpression, const char* actualExpression,
                                  double expected, double actual) {
  if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << actualExpression << " is " << hexText(actual) << ", not "
                                     << expectedExpression << " = " << hexText(expected);
}

struct AcceptedLine {
  const char* name;
  std::string line;
  double x, y, z;
};

// GoogleTest finds this by argument lookup and prints the line itself where a parameter is shown,
// in place of the struct's raw bytes.
void PrintTo(const AcceptedLine& accepted, std::ostream* out) {
  *out << '"' << accepted.line << '"';
}

class AcceptedVertexLines : public testing::TestWithParam<AcceptedLine> {
protected:
  ScriptedHost session;
};

TEST_P(AcceptedVertexLines, GiveTheirThreeNumbersAndNoMessage) {
  // The transcript is compared with what it held before the call, so the check doesn't depend on
  // what the host prints at its start.
  const std::string before = session.transcript();
  // No case expects -1, so a number that was never written can't pass.
  double x = -1, y = -1, z = -1;
  EXPECT_TRUE(parseVertexLine(GetParam().line.c_str(), x, y, z)) << GetParam().line;
  EXPECT_PRED_FORMAT2(sameBits, GetParam().x, x);
  EXPECT_PRED_FORMAT2(sameBits, GetParam().y, y);
  EXPECT_PRED_FORMAT2(sameBits, GetParam().z, z);
  EXPECT_EQ(session.transcript(), before);
}

// About 1e240, so still finite as a whole number; after 0. it comes to about 1, and as an exponent
// it is far beyond the range of a double or a long. It stands above the suites because both build
// their cases from it during static initialisation, which runs in order within a file.
const std::string k240Nines(240, '9');

// Hex literals fix the expected last bit. For 0.3 the value is 0.1 * 3 = 0x1.3333333333334p-2, one
// step above the nearest double, 0x1.3333333333333p-2, so an expected value written as 0.3 would
// fail. E and D in either case mark an exponent. Numbers need no space between them when a sign or
// a second point starts the next: 1.5.5 2 reads as 1.5, .5 and 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, AcceptedVertexLines,
    testing::Values(
        AcceptedLine{"Plain", "vertex 1 2 3", 1, 2, 3},
        AcceptedLine{"IndentedWithSpaces", "   vertex 1 2 3", 1, 2, 3},
        AcceptedLine{"ManySpacesEverywhere", "vertex    1     2    3    ", 1, 2, 3},
        AcceptedLine{"NoKeyword", "1 2 3", 1, 2, 3},
        AcceptedLine{"AnyOtherLetters", "v 1 2 3", 1, 2, 3},
        AcceptedLine{"KeywordRunIntoTheNumber", "vertex1 2 3", 1, 2, 3},
        AcceptedLine{"TrailingTextIgnored", "vertex 1 2 3 and more", 1, 2, 3},
        AcceptedLine{"TrailingLettersAfterTheThirdNumber", "vertex 1 2 3x", 1, 2, 3},
        AcceptedLine{"TrailingTabAfterTheThirdNumber", "vertex 1 2 3\t", 1, 2, 3},
        AcceptedLine{"FourthNumberIgnored", "vertex 1 2 3 4", 1, 2, 3},
        AcceptedLine{"ExponentsEAndD", "vertex 1.5e+002 -2.0D-1 .5", 150, -0x1.999999999999ap-3,
                     0.5},
        AcceptedLine{"EveryMarkerCase", "vertex 1e2 1E2 1d2", 100, 100, 100},
        AcceptedLine{"LowerD", "vertex 2.5d-3 1D+1 1D0", 0x1.47ae147ae147bp-9, 10, 1},
        AcceptedLine{"Signs", "vertex +1 +2 +3", 1, 2, 3},
        AcceptedLine{"LeadingZeros", "vertex 007 0.050 00.5e01", 7, 0x1.999999999999ap-5, 5},
        AcceptedLine{"TrailingPoint", "vertex 007 5. 1E0", 7, 5, 1},
        AcceptedLine{"PointWithoutDigitsBeforeExponent", "vertex 5.e2 -5.E-1 +.5d1", 500, -0.5, 5},
        AcceptedLine{"NegativeZeros", "vertex -0 -.0 -0.e5", -0.0, -0.0, -0.0},
        AcceptedLine{"SignsSeparateNumbers", "vertex 1-2-3", 1, -2, -3},
        AcceptedLine{"PointsSeparateNumbers", "vertex 1.5.5 2", 1.5, 0.5, 2},
        AcceptedLine{"ExponentSignsSeparateNumbers", "vertex 1e1-1e1+1", 10, -10, 1},
        // The value comes from pow(10, -k) * F, not from the nearest double.
        AcceptedLine{"PointThree", "vertex 0.3 0 0", 0x1.3333333333334p-2, 0, 0},
        AcceptedLine{"FractionsRoundedByTheirSteps", "vertex 0.7 -0.3 1.5e-5", 0x1.6666666666667p-1,
                     -0x1.3333333333334p-2, 0x1.f75104d551d6ap-17},
        AcceptedLine{"ManyDigits",
                     "vertex 123456789012345678901234567890 0.123456789012345678901234567890 "
                     "1.11111111111111111111",
                     0x1.8ee90ff6c373dp+96, 0x1.f9add3746f65fp-4, 0x1.1c71c71c71c72p+0},
        AcceptedLine{"LongIntegerRun", "vertex " + k240Nines + " 0 0", 0x1.33234de7ad7e4p+797, 0,
                     0},
        AcceptedLine{"LongFractionRun", "vertex 0." + k240Nines + " 0 0", 0x1.0000000000001p+0, 0,
                     0},
        AcceptedLine{"LongNegativeExponentRun", "vertex 1e-" + k240Nines + " 2 3", 0, 2, 3},
        AcceptedLine{"UnderflowToZero", "vertex 1e-400 -1D-400 5e-320", 0, -0.0,
                     0x0.0000000002788p-1022},
        AcceptedLine{"LargestFinite", "vertex 1e308 -17.9e307 0", 0x1.1ccf385ebc8a0p+1023,
                     -0x1.fdcf158adbb98p+1023, 0},
        // Each step rounds to double: wider registers round these twice.
        AcceptedLine{"EachStepRoundedToDouble", "vertex 1.91889 -2.330811 0", 0x1.eb3c60029f16cp+0,
                     -0x1.2a5803cd141a6p+1, 0},
        AcceptedLine{"JustPastTheLargestDoubleRoundsDownToIt",
                     "vertex 1.7976931348623159e308 -1.79769313486231575e308 0",
                     0x1.fffffffffffffp+1023, -0x1.fffffffffffffp+1023, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedLine {
  const char* name;
  std::string line;
};

void PrintTo(const MalformedLine& malformed, std::ostream* out) {
  *out << '"' << malformed.line << '"';
}

class MalformedVertexLines : public testing::TestWithParam<MalformedLine> {
protected:
  ScriptedHost session;
};

TEST_P(MalformedVertexLines, AreReportedOnceAndRejected) {
  const std::string before = session.transcript();
  double x = 0, y = 0, z = 0;
  EXPECT_FALSE(parseVertexLine(GetParam().line.c_str(), x, y, z)) << GetParam().line;
  // Equality with one copy of the message also rules out a second report of the same line.
  EXPECT_EQ(session.transcript(), before + kFormatMessage);
}

// An exponent marker must be followed by digits, even after the third number: a line may end in 3x
// but not in 3e. Tabs and commas don't separate numbers. 1e400 is infinite, and 0e400 is 0 times
// infinity, which is NaN, so both are refused although they are well formed as text. The \xe9
// escape ends before v, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedVertexLines,
    testing::Values(MalformedLine{"Empty", ""}, MalformedLine{"KeywordOnly", "vertex"},
                    MalformedLine{"ThirdNumberMissing", "vertex 1 2"},
                    MalformedLine{"TabAfterKeyword", "vertex\t1 2 3"},
                    MalformedLine{"TabIndented", "\tvertex 1 2 3"},
                    MalformedLine{"TabBetweenNumbers", "vertex 1\t2 3"},
                    MalformedLine{"CarriageReturnBetweenNumbers", "vertex 1 2\r3"},
                    MalformedLine{"Commas", "vertex 1,2,3"},
                    MalformedLine{"MarkerWithoutExponent", "vertex 1e 2 3"},
                    MalformedLine{"DMarkerWithoutExponent", "vertex 1D 2 3"},
                    MalformedLine{"MarkerAndSignWithoutExponent", "vertex 1e+ 2 3"},
                    MalformedLine{"MarkerSignAndLetter", "vertex 1E-x 2 3"},
                    MalformedLine{"MarkerEndsTheLine", "vertex 1 2 3e"},
                    MalformedLine{"PointAlone", "vertex . 1 2"},
                    MalformedLine{"SignAlone", "vertex - 1 2 3"},
                    MalformedLine{"SignAndPoint", "vertex +. 1 2"},
                    MalformedLine{"ExponentWithoutMantissa", "vertex 1 e5 2"},
                    MalformedLine{"SecondWord", "facet normal 0 0 1"},
                    MalformedLine{"LetterAfterNumber", "vertex 1x 2 3"},
                    MalformedLine{"OtherMarkerLetter", "vertex 1f2 2 3"},
                    MalformedLine{"NamedInfinity", "vertex inf 0 0"},
                    MalformedLine{"NotALetterByte", "\xe9vertex 1 2 3"},
                    // A value that is not finite would be no use as a point.
                    MalformedLine{"Infinite", "vertex 1e400 0 0"},
                    MalformedLine{"NegativeInfinite", "vertex 0 -1D999 0"},
                    MalformedLine{"ZeroTimesInfinite", "vertex 0 0 0e400"},
                    MalformedLine{"LongPositiveExponentRun", "vertex 1e+" + k240Nines + " 2 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseVertexLine, WritesEachNumberAsItIsRead) {
  ScriptedHost session;
  double x = 0, y = 0, z = 7;
  // The third number is missing, but x and y are already written by then and z keeps its 7. A
  // caller must therefore not take changed values as a sign of success; only the result tells.
  EXPECT_FALSE(parseVertexLine("vertex 1.5 2", x, y, z));
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 7);
}

TEST(ParseVertexLine, KeepsNothingFromOneLineToTheNext) {
  ScriptedHost session;
  double x = 0, y = 0, z = 0;
  EXPECT_TRUE(parseVertexLine("vertex 4 5 6", x, y, z));
  // With 4 5 6 just read, 1 2 must not be completed by the old 6, and its failure must not spoil
  // the next line. The transcript then holds one message for the three calls.
  EXPECT_FALSE(parseVertexLine("vertex 1 2", x, y, z));
  EXPECT_TRUE(parseVertexLine("1 2 3", x, y, z));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
  EXPECT_EQ(session.transcript(), kFormatMessage);
}

} // namespace
