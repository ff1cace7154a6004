// A line that never ends gives way to a stop request, which ends the input,
// and to a user break, which acts as Esc and lets the input go on.
#include "standin/host/CommandInput.h"
#include "standin/host/HostTestHooks.h"
#include "standin/win/PlatformTestHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <istream>
#include <streambuf>
#include <string>
#include <utility>

namespace {

// The byte 'a' in blocks; before the block after `before` bytes it calls
// `meanwhile`, as a signal would come while the host reads, and after that
// block the line ends and one more follows: "next".
class EndlessLine : public std::streambuf {
public:
  EndlessLine(long long before, std::function<void()> meanwhile)
      : before_(before), meanwhile_(std::move(meanwhile)) {
    std::string(sizeof block_, 'a').copy(block_, sizeof block_);
  }

protected:
  int_type underflow() override {
    if (given_ > before_) {
      if (ended_) return traits_type::eof();
      ended_ = true;
      setg(tail_, tail_, tail_ + 6);
      return traits_type::to_int_type(*gptr());
    }
    if (given_ == before_) meanwhile_();
    given_ += sizeof block_;
    setg(block_, block_, block_ + sizeof block_);
    return traits_type::to_int_type(*gptr());
  }

private:
  long long before_;
  std::function<void()> meanwhile_;
  long long given_ = 0;
  bool ended_ = false;
  char block_[4096];
  char tail_[7] = "\nnext\n";
};

// Far beyond the longest line the host keeps.
constexpr long long kLong = 64LL * standin::kMaxReplyBytes; // a multiple of the blocks

TEST(CommandInput, AStopEndsALineWithoutEnd) {
  EndlessLine endless(kLong,
                      [] { standin::testing::setStopRequest(standin::StopSignal::terminate); });
  std::istream stream(&endless);
  standin::StreamInput input(stream, false);
  std::string line;
  EXPECT_FALSE(input.nextLine(line));
  standin::testing::setStopRequest(standin::StopSignal::none);
}

TEST(CommandInput, ABreakDuringALineWithoutEndActsAsEscAndTheInputGoesOn) {
  EndlessLine endless(kLong, [] { standin::testing::requestUserBreak(); });
  std::istream stream(&endless);
  standin::StreamInput input(stream, false);
  std::string line;
  ASSERT_TRUE(input.nextLine(line));
  EXPECT_EQ(line, "\x1b");
  // What came after the break is the next line.
  ASSERT_TRUE(input.nextLine(line));
  EXPECT_EQ(line, std::string(4095, 'a'));
  ASSERT_TRUE(input.nextLine(line));
  EXPECT_EQ(line, "next");
  EXPECT_FALSE(input.nextLine(line));
}

} // namespace
