// Tests of the error statuses' names.
#include "standin/sdk/AcadErrorStatus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr const char* kUnknown = "eUnknownStatus";

// Messages name a status by its name: every status has its own.
TEST(DatabaseStatus, EveryStatusHasADistinctName) {
  std::set<std::string> names;
  // The statuses run from eOk to eDuplicateKey, the last one.
  for (int value = Acad::eOk; value <= Acad::eDuplicateKey; ++value) {
    const std::string name = acadErrorStatusName(static_cast<Acad::ErrorStatus>(value));
    SCOPED_TRACE(testing::Message() << "status " << value << ", " << name);
    EXPECT_EQ(name.substr(0, 1), "e");
    EXPECT_NE(name, kUnknown);
    EXPECT_TRUE(names.insert(name).second);
  }
  EXPECT_STREQ(acadErrorStatusName(Acad::eOk), "eOk");
  EXPECT_STREQ(acadErrorStatusName(Acad::eDuplicateKey), "eDuplicateKey");
  EXPECT_STREQ(acadErrorStatusName(static_cast<Acad::ErrorStatus>(Acad::eDuplicateKey + 1)),
               kUnknown);
}

} // namespace
