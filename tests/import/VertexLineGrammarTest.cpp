// The vertex-line grammar's real-number parser against the parser
// framework's own: the framework's signed real policy with only the marker
// step replaced, through the framework's unspecialised real parser and its
// own digit parsers, which take their powers of ten from pow, gives the same
// bits.
#include "import/VertexLineGrammar.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The framework's policy with the marker step of ours, under a type that the
// grammar's specialisation does not match: the framework's real parser and
// digit parsers as they ship.
struct FrameworkPolicies : boost::spirit::classic::real_parser_policies<double> {
  template <typename ScannerT>
  static auto parse_exp(ScannerT& scan) {
    return iges_real_parser_policies<double>::parse_exp(scan);
  }
};

struct Parsed {
  bool hit = false;
  std::size_t length = 0;
  std::uint64_t bits = 0;
  bool operator==(const Parsed&) const = default;
};

template <typename Policies>
Parsed parseReal(const std::string& text) {
  using namespace boost::spirit::classic;
  double value = 0.0;
  const auto result = parse(text.c_str(), real_parser<double, Policies>()[assign_a(value)]);
  return {result.hit, result.length, result.hit ? std::bit_cast<std::uint64_t>(value) : 0};
}

// Numbers as vertex lines hold them: every exponent a double reaches and
// beyond, short and long digit runs, both markers, signs, bare dots.
std::vector<std::string> numbers() {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "+0.0",
                                    "1",
                                    "-1",
                                    "0.1",
                                    "0.3",
                                    ".5",
                                    "5.",
                                    "-.25",
                                    "1e0",
                                    "1E+1",
                                    "1d10",
                                    "1D-5",
                                    "3.4e38",
                                    "-3.4028234663852886e38",
                                    "1.7976931348623157e308",
                                    "1.8e308",
                                    "2.2250738585072014e-308",
                                    "4.9e-324",
                                    "2e-324",
                                    "1e-400",
                                    "1e400",
                                    "0e999",
                                    "9007199254740993",
                                    "123456789012345",
                                    "1234567890123456",
                                    "12345678901234567890",
                                    "0.123456789012345678901234567890",
                                    "99999999999999999999e-20",
                                    "1e",
                                    "e5",
                                    ".",
                                    "-",
                                    "1.5e+",
                                    "7.e3",
                                    "1.e-3",
                                    "+.7d2",
                                    "1e-0",
                                    "1e+00",
                                    "-2.5e-0000000000000000000000000000000000000000003",
                                    "7e000000000000000000000000000000000000000000000012",
                                    "1e123456789012345",
                                    "1e-1234567890123456789",
                                    "3e99999999999999999999",
                                    "0e-99999999999999999999",
                                    "1e+-5",
                                    "1e--5"};
  const std::vector<std::string> mantissas = {
      "1", "-7", "4.35", "9.999999999999999", "123456789.123456789", "0.000123"};
  // Digit runs beyond the range of double: no number.
  texts.push_back("1e" + std::string(400, '9'));
  texts.push_back("1e-" + std::string(400, '9'));
  texts.push_back(std::string(400, '9'));
  for (int exponent = -330; exponent <= 330; ++exponent) {
    for (const std::string& mantissa : mantissas) {
      texts.push_back(mantissa + "e" + std::to_string(exponent));
    }
  }
  return texts;
}

TEST(VertexLineGrammar, RealNumbersComeOutAsTheFrameworksOwnParserGivesThem) {
#ifdef _WIN32
  // The framework's parser takes its powers from this C library's pow, and
  // the Windows one is not glibc's, whose powers the grammar gives everywhere
  // (PowerOfTenTest checks those).
  GTEST_SKIP() << "the Windows C library's pow is not the reference";
#endif
  for (const std::string& text : numbers()) {
    const Parsed ours = parseReal<iges_real_parser_policies<double>>(text);
    const Parsed framework = parseReal<FrameworkPolicies>(text);
    EXPECT_TRUE(ours == framework) << text << ": hit " << ours.hit << " / " << framework.hit
                                   << ", length " << ours.length << " / " << framework.length
                                   << ", bits " << std::hex << ours.bits << " / " << framework.bits;
  }
}

} // namespace
