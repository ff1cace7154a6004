// The host's printf for both widths of host text: numbers as the C library
// writes them, text of either width in the host's, what the host refuses.
#include "standin/sdk/PrintfFormat.h"
#include "standin/win/CodeUnits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <functional>
#include <optional>
#include <string>

namespace {

// What a narrow or a wide format gives, wide text as UTF-8; none when the
// host refuses it.
std::optional<std::string> narrowFormatted(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  // The result is kept in a local so that va_end runs on both outcomes, printed or refused, before
  // the function returns. The type of the format picks the overload of formatHostText, and the
  // text it fills has the same width.
  const bool formatted = standin::formatHostText(format, arguments, text);
  va_end(arguments);
  return formatted ? std::optional<std::string>(text) : std::nullopt;
}

// Works as narrowFormatted does, then turns the text into UTF-8, so that one std::string in the
// table serves both widths. U+1F600 is one wchar_t or a pair of them depending on the platform,
// yet gives the same four bytes.
std::optional<std::string> wideFormatted(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::wstring text;
  const bool formatted = standin::formatHostText(format, arguments, text);
  va_end(arguments);
  return formatted ? std::optional<std::string>(standin::text::toUtf8(std::wstring_view(text)))
                   : std::nullopt;
}

// The call is stored as a function because the arguments of a variadic call differ in number and
// type from case to case. It runs in the test body, not when the table is built.
struct FormatCase {
  const char* name;
  std::function<std::optional<std::string>()> format;
  // An empty optional means that the host refuses the format, which is not the same as printing an
  // empty string.
  std::optional<std::string> printed;
};

class PrintfFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(PrintfFormat, PrintsAsTheHostsPrintfDoes) { EXPECT_EQ(GetParam().format(), GetParam().printed); }

const std::optional<std::string> kRefused;

// The narrow results are Windows-1252 bytes, not UTF-8: U+20AC becomes \x80, and U+0101, which
// that code page lacks, becomes a question mark. A count taken from an argument may be negative:
// %*d with -3 and 1 pads on the right to give "1  ". A refusal drops the text before it too, so
// "ab%n" gives no result rather than "ab".
INSTANTIATE_TEST_SUITE_P(
    Formats, PrintfFormat,
    testing::Values(
        FormatCase{"NarrowIntegers", [] { return narrowFormatted("%d|%5d|%-5d|%05d|%+i|%u", 42, 42, 42, 42, 42, 7u); },
                   "42|   42|42   |00042|+42|7"},
        FormatCase{"WideIntegers", [] { return wideFormatted(L"%d|%5d|%-5d|%05d|%+i|%u", 42, 42, 42, 42, 42, 7u); },
                   "42|   42|42   |00042|+42|7"},
        FormatCase{"Lengths",
                   [] {
                     // The short sizes keep only the low bits of their argument: 70000 - 65536 =
                     // 4464 for %hd, and 300 - 256 = 44 for %hhu.
                     return wideFormatted(L"%lld %I64d %ld %hd %hhu %zu %I32d", LLONG_MAX, -5LL, -6L, 70000,
                                          300, std::size_t{8}, -9);
                   },
                   "9223372036854775807 -5 -6 4464 44 8 -9"},
        FormatCase{"Bases", [] { return narrowFormatted("%x %X %#o %#x", 255u, 255u, 8u, 16u); }, "ff FF 010 0x10"},
        FormatCase{"Reals", [] { return wideFormatted(L"%.3f %e %g %Lg", 3.14159, 1e-300, 0.5, 2.5L); },
                   "3.142 1.000000e-300 0.5 2.5"},
        FormatCase{"CountsFromArguments", [] { return narrowFormatted("%*d|%-*d|%*d|%.*f", 4, 7, 4, 7, -3, 1, 2, 3.14159); },
                   "   7|7   |1  |3.14"},
        FormatCase{"Percent", [] { return wideFormatted(L"100%% of %d", 3); }, "100% of 3"},
        FormatCase{"WideHostText",
                   [] {
                     // In a wide format %s takes wide text and %S narrow text; in a narrow format
                     // they change places. The prefixes l, w and h fix the width whatever the
                     // format is. The narrow byte \xE9 is read as Windows-1252 and comes out as
                     // U+00E9.
                     return wideFormatted(L"%s|%ls|%ws|%S|%hs", L"\U0001F600", L"\u00E9", L"w", "caf\xE9", "n");
                   },
                   "\xF0\x9F\x98\x80|\xC3\xA9|w|caf\xC3\xA9|n"},
        FormatCase{"NarrowHostText",
                   [] { return narrowFormatted("%s|%S|%ls|%hs", "caf\xE9", L"l\u0101yer", L"\u20AC", "x"); },
                   "caf\xE9|l?yer|\x80|x"},
        FormatCase{"WideCharacters", [] { return wideFormatted(L"%c%C%lc%hc|%3c", L'\u20AC', '\xE9', L'w', 'n', L'r'); },
                   "\xE2\x82\xAC\xC3\xA9wn|  r"},
        FormatCase{"NarrowCharacters", [] { return narrowFormatted("%c%C%lc|%-3c|", 'a', L'\u20AC', L'\u0101', 'b'); },
                   "a\x80?|b  |"},
        FormatCase{"TextWidthAndPrecision",
                   [] { return wideFormatted(L"[%5s][%-5s][%.2s][%.*s]", L"ab", L"ab", L"abcdef", 1, L"xyz"); },
                   "[   ab][ab   ][ab][x]"},
        FormatCase{"NullText", [] { return narrowFormatted("%s|%ls", static_cast<const char*>(nullptr),
                                                           static_cast<const wchar_t*>(nullptr)); },
                   "(null)|(null)"},
        FormatCase{"WrittenCountRefused", [] { int count = 0; return narrowFormatted("ab%n", &count); }, kRefused},
        FormatCase{"WideWrittenCountRefused", [] { int count = 0; return wideFormatted(L"ab%n", &count); }, kRefused},
        FormatCase{"UnknownConversionRefused", [] { return wideFormatted(L"%q", 1); }, kRefused},
        FormatCase{"UnfinishedConversionRefused", [] { return narrowFormatted("50%"); }, kRefused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
