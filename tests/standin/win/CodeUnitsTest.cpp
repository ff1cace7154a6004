// Text in its code units: UTF-8 against UTF-16 and UTF-32 units alike, the
// escapes of bytes that are not UTF-8, and Windows-1252.
#include "standin/win/CodeUnits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace standin::text;

// One text in three forms. A byte that is not part of valid UTF-8 stands in both decoded forms as
// the unit 0xDC00 plus the byte, so 0xFF is 0xDCFF, and encoding turns it back into that byte.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string utf16;
  std::u32string utf32;
};

class Utf8Text : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Text, DecodesToEitherWidthAndComesBackByteForByte) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(fromUtf8<char16_t>(c.bytes), c.utf16);
  EXPECT_EQ(fromUtf8<char32_t>(c.bytes), c.utf32);
  EXPECT_EQ(toUtf8(std::u16string_view(c.utf16)), c.bytes);
  EXPECT_EQ(toUtf8(std::u32string_view(c.utf32)), c.bytes);
}

// U+1F600 less 0x10000 is 0xF600, whose upper and lower ten bits give the pair D83D DE00. An
// escape covers one byte at a time: after \xC3 the "(" is kept as it is, and the three bytes ED A0
// 80, which would encode a surrogate, become three escapes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Text,
    testing::Values(
        Utf8Case{"Empty", "", u"", U""},
        Utf8Case{"Ascii", "stl_layer", u"stl_layer", U"stl_layer"},
        Utf8Case{"Latin", "Ma\xC3\x9F \xE2\x82\xAC", u"Ma\u00DF \u20AC", U"Ma\u00DF \u20AC"},
        Utf8Case{"BeyondTheBasicPlane", "a\xF0\x9F\x98\x80z\xF4\x8F\xBF\xBF",
                 u"a\xD83D\xDE00z\xDBFF\xDFFF", U"a\U0001F600z\U0010FFFF"},
        Utf8Case{"BytesThatAreNotUtf8", "bad\xFF\xC3(\xED\xA0\x80",
                 u"bad\xDCFF\xDCC3(\xDCED\xDCA0\xDC80", U"bad\xDCFF\xDCC3(\xDCED\xDCA0\xDC80"},
        Utf8Case{"TruncatedSequence", "end\xF0\x9F\x98", u"end\xDCF0\xDC9F\xDC98",
                 U"end\xDCF0\xDC9F\xDC98"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodeUnits, UnitsThatAreNoCodePointBecomeAQuestionMarkInUtf8) {
  // The literal is split because the b would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(toUtf8(std::u16string_view(u"a\xD83D" u"b")), "a?b");
  EXPECT_EQ(toUtf8(std::u16string_view(u"a\xDE00\xD83D")), "a??");
  // Surrogates pair up only in UTF-16. In UTF-32 each is an invalid unit by itself, hence two
  // question marks.
  EXPECT_EQ(toUtf8(std::u32string_view(U"a\xD83D\xDE00")), "a??");
  EXPECT_EQ(toUtf8(std::u32string_view(U"a\x110000")), "a?");
}

TEST(CodeUnits, APairOfSurrogatesIsOneCodePoint) {
  const std::u16string_view text = u"\xD83D\xDE00!";
  std::size_t at = 0;
  // The index is moved past the units that were read: two for the pair, so the next call starts at
  // the "!".
  EXPECT_EQ(nextCodePoint(text, at), U'\U0001F600');
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(nextCodePoint(text, at), U'!');
  std::u16string built;
  appendCodePoint(built, U'\U0001F600');
  EXPECT_EQ(built, u"\xD83D\xDE00");
}

TEST(CodeUnits, EveryWindows1252ByteComesBackFromEitherWidth) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::u16string utf16 = fromWindows1252<char16_t>(all);
  const std::u32string utf32 = fromWindows1252<char32_t>(all);
  ASSERT_EQ(utf16.size(), 256u);
  // Each byte gives one unit below 0x10000, so widening the UTF-16 units one by one must equal the
  // UTF-32 text.
  EXPECT_EQ(std::u32string(utf16.begin(), utf16.end()), utf32);
  EXPECT_EQ(toWindows1252(std::u16string_view(utf16)), all);
  EXPECT_EQ(toWindows1252(std::u32string_view(utf32)), all);
}

// Bytes 0x80 to 0x9F are where the code page departs from Latin-1. Those without a character, such
// as 0x81 and 0x9D, map to the control code of the same value, and back.
TEST(CodeUnits, Windows1252HasItsOwnUpperHalf) {
  struct Case {
    unsigned char byte;
    char32_t code;
  };
  for (const Case c : {Case{0x80, U'\u20AC'}, Case{0x8A, U'\u0160'}, Case{0x9F, U'\u0178'},
                       Case{0x81, U'\u0081'}, Case{0x9D, U'\u009D'}, Case{0xA0, U'\u00A0'},
                       Case{0xE9, U'\u00E9'}, Case{0xFF, U'\u00FF'}}) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(windows1252CodePoint(c.byte), c.code);
    EXPECT_EQ(windows1252Byte(c.code), c.byte);
  }
}

// U+0080 has no byte, since 0x80 belongs to the euro sign. A surrogate pair counts as one
// character and gives one question mark, not two.
TEST(CodeUnits, ACharacterWindows1252LacksBecomesOneQuestionMarkInEitherWidth) {
  EXPECT_EQ(toWindows1252(std::u16string_view(u"l\u0101yer \u4E2D \xD83D\xDE00 \u0080")),
            "l?yer ? ? ?");
  EXPECT_EQ(toWindows1252(std::u32string_view(U"l\u0101yer \u4E2D \U0001F600 \u0080")),
            "l?yer ? ? ?");
  // The result -1 lies outside 0 to 255, so it cannot be mistaken for a byte.
  EXPECT_EQ(windows1252Byte(U'\u0101'), -1);
}

} // namespace
