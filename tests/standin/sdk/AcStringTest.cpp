// Tests of the host string (release 17): wide text with its narrow form.
#include "standin/sdk/AcString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DatabaseString, HoldsWideTextWithItsNarrowForm) {
  struct Case {
    const char* narrow;
    const wchar_t* wide;
  };
  const Case cases[] = {
      {"", L""},
      {"stl_layer", L"stl_layer"},
      {"\xE9tain \x80", L"\u00E9tain \u20AC"},
      {"unassigned \x81", L"unassigned \u0081"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.narrow);
    const AcString fromNarrow(c.narrow);
    EXPECT_STREQ(fromNarrow.kwszPtr(), c.wide);
    EXPECT_STREQ(fromNarrow.kszPtr(), c.narrow);
    EXPECT_EQ(fromNarrow.length(), std::wstring(c.wide).size());
    EXPECT_EQ(fromNarrow.isEmpty(), *c.wide == 0);
    const AcString fromWide(c.wide);
    EXPECT_STREQ(fromWide.kwszPtr(), c.wide);
    EXPECT_STREQ(fromWide.kszPtr(), c.narrow);
  }
}

TEST(DatabaseString, ACharacterTheNarrowCodePageLacksIsAQuestionMarkInTheNarrowForm) {
  const AcString text(L"l\u0101yer \U0001F600 \u4E2D");
  EXPECT_STREQ(text.kwszPtr(), L"l\u0101yer \U0001F600 \u4E2D");
  EXPECT_STREQ(text.kszPtr(), "l?yer ? ?");
}

TEST(DatabaseString, AssignReplacesBothForms) {
  AcString text;
  EXPECT_TRUE(text.isEmpty());
  EXPECT_STREQ(text.kszPtr(), "");
  EXPECT_STREQ(text.kwszPtr(), L"");
  text.assign("first");
  const char* narrow = text.kszPtr();
  // The narrow form stays where it is while the string does not change,
  // whatever else is read of it or copied from it.
  EXPECT_EQ(text.length(), 5u);
  EXPECT_STREQ(text.kwszPtr(), L"first");
  const AcString copy = text;
  EXPECT_EQ(text.kszPtr(), narrow);
  EXPECT_STREQ(narrow, "first");
  EXPECT_STREQ(copy.kszPtr(), "first");
  text.assign(L"second \u00E9");
  EXPECT_STREQ(text.kszPtr(), "second \xE9");
  EXPECT_EQ(text.length(), 8u);
  text.assign(static_cast<const char*>(nullptr));
  EXPECT_TRUE(text.isEmpty());
}

} // namespace
