// The grammar of an ASCII STL vertex line and its real-number policy.
#pragma once

#include "CharacterClasses.h"
#include "PowerOfTen.h"

#include <boost/spirit/include/classic_core.hpp>

#include <cfloat>

// Every step of the value must round to double, as on x86-64: in wider
// registers (the 32-bit x87 unit) a coordinate is rounded twice and a
// number past the largest double may not overflow.
#if FLT_EVAL_METHOD != 0
#error "double arithmetic must be evaluated in double: on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif

// The specialisations below replace private parts of the parser framework
// (impl::real_parser_impl, impl::isalpha_) and call others, which another
// Boost may change without a compile error. The build accepts only a Boost
// whose code of those parts is one they were compared with
// (cmake/RealParserCheck.cmake); VertexLineGrammarTest holds them to the
// framework's own parser.

// The framework's signed real numbers, with D as exponent marker besides E.
// The framework already computes a number's value in the wanted roundings;
// its one other departure, refusing a digit run that overflows T, needs
// more than 308 digits, and no line holds that many.
// "iges" though it reads STL numbers: callers rely on the name as it stands.
template <typename T>
struct iges_real_parser_policies : public boost::spirit::classic::real_parser_policies<T> {
  typedef boost::spirit::classic::real_parser_policies<T> base_t;

  // The framework's digit run of an unsigned or signed number, as its
  // extract_int with positive or negative accumulation builds it, with the
  // first fifteen digits summed as a whole number: below 2^53 every step
  // I = I * 10 + digit (or - digit) of the framework's double arithmetic is
  // exact, so the value is the same, and a negative run starts from 0 as the
  // framework's does (-0 is 0). Longer runs go on in the framework's own
  // steps, overflow check included. False on no digit or an overflow.
  template <typename ScannerT>
  static bool accumulateDigits(ScannerT& scan, T& n, std::size_t& count, bool negative) {
    using namespace boost::spirit::classic;
    constexpr std::size_t kExactDigits = 15;
    unsigned long long whole = 0;
    std::size_t digits = 0;
    T digit;
    while (digits < kExactDigits && !scan.at_end() && impl::radix_traits<10>::digit(*scan, digit)) {
      whole = whole * 10 + static_cast<unsigned long long>(digit);
      ++scan, ++digits;
    }
    n = negative ? T(0) - static_cast<T>(whole) : static_cast<T>(whole);
    while (!scan.at_end() && impl::radix_traits<10>::digit(*scan, digit)) {
      const bool added = negative ? impl::negative_accumulate<T, 10>::add(n, digit)
                                  : impl::positive_accumulate<T, 10>::add(n, digit);
      if (!added) return false;
      ++scan, ++digits;
    }
    count += digits;
    return digits > 0;
  }

  template <typename ScannerT>
  static
      typename boost::spirit::classic::parser_result<typename base_t::uint_parser_t, ScannerT>::type
      parse_n(ScannerT& scan) {
    if (scan.at_end()) return scan.no_match();
    const typename ScannerT::iterator_t save = scan.first;
    T n = 0;
    std::size_t count = 0;
    if (!accumulateDigits(scan, n, count, false)) return scan.no_match();
    return scan.create_match(count, n, save, scan.first);
  }
  // The exponent, as the framework's signed integer parser over T reads it
  // (its sign, then its digits), in the same steps as parse_n: its
  // accumulation in doubles with an overflow check after every digit kept
  // each number's value waiting on it.
  template <typename ScannerT>
  static
      typename boost::spirit::classic::parser_result<typename base_t::int_parser_t, ScannerT>::type
      parse_exp_n(ScannerT& scan) {
    using namespace boost::spirit::classic;
    if (scan.at_end()) return scan.no_match();
    const typename ScannerT::iterator_t save = scan.first;
    std::size_t count = 0;
    const bool negative = impl::extract_sign(scan, count);
    T n = 0;
    if (!accumulateDigits(scan, n, count, negative)) {
      scan.first = save;
      return scan.no_match();
    }
    return scan.create_match(count, n, save, scan.first);
  }
  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<typename base_t::uint_parser_t,
                                                        ScannerT>::type
  parse_frac_n(ScannerT& scan) {
    return parse_n(scan);
  }

  // The framework's marker step, as_lower_d['e'], with 'd' besides 'e'.
  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<boost::spirit::classic::chlit<>,
                                                        ScannerT>::type
  parse_exp(ScannerT& scan) {
    if (scan.at_end()) return scan.no_match();
    const typename ScannerT::iterator_t save = scan.first;
    const char marker = CharacterClasses::toLower(*scan);
    if (marker != 'e' && marker != 'd') return scan.no_match();
    ++scan;
    return scan.create_match(1, marker, save, scan.first);
  }
};

namespace boost::spirit::classic::impl {

// The framework's letter test, isalpha, from the table filled by isalpha.
template <>
inline bool isalpha_<char>(char c) {
  return CharacterClasses::isAlpha(c);
}

// The framework's real_parser over double with our policy computes the value
// in the framework's own steps, through the policy's own element parsers;
// only its powers of ten come from the table, which holds pow's results.
template <typename RT>
struct real_parser_impl<RT, double, iges_real_parser_policies<double>> {
  typedef real_parser_impl<RT, double, iges_real_parser_policies<double>> self_t;
  typedef iges_real_parser_policies<double> policies_t;

  template <typename ScannerT>
  RT parse_main(ScannerT const& scan) const {
    if (scan.at_end()) return scan.no_match();
    typename ScannerT::iterator_t save = scan.first;

    auto sign_match = policies_t::parse_sign(scan);
    std::size_t count = sign_match ? sign_match.length() : 0;
    const bool neg = sign_match.has_valid_attribute() ? sign_match.value() : false;

    RT n_match = policies_t::parse_n(scan);
    double n = n_match.has_valid_attribute() ? n_match.value() : 0.0;
    const bool got_a_number = n_match;
    typename parser_result<chlit<>, ScannerT>::type e_hit;
    if (!got_a_number && !policies_t::allow_leading_dot) return scan.no_match();
    count += n_match.length();
    if (neg) n = -n;

    if (policies_t::parse_dot(scan)) {
      if (RT hit = policies_t::parse_frac_n(scan)) {
        hit.value(hit.value() * powerOfTen(-static_cast<long>(hit.length())));
        if (neg) {
          n -= hit.value();
        } else {
          n += hit.value();
        }
        count += hit.length() + 1;
      } else if (!got_a_number || !policies_t::allow_trailing_dot) {
        return scan.no_match();
      }
      e_hit = policies_t::parse_exp(scan);
    } else {
      if (!got_a_number) return scan.no_match();
      e_hit = policies_t::parse_exp(scan);
      if (policies_t::expect_dot && !e_hit) return scan.no_match();
    }

    if (e_hit) {
      // A marker without its exponent fails the whole number.
      RT e_n_hit = policies_t::parse_exp_n(scan);
      if (!e_n_hit) return scan.no_match();
      n *= powerOfTenOfReal(e_n_hit.value());
      count += e_n_hit.length() + e_hit.length();
    }
    return scan.create_match(count, n, save, scan.first);
  }

  template <typename ScannerT>
  static RT parse(ScannerT const& scan) {
    static self_t this_;
    return impl::implicit_lexeme_parse<RT>(this_, scan, scan);
  }
};

} // namespace boost::spirit::classic::impl

// The two rules of a vertex line: a word (spaces, letters, spaces; it always
// matches) and a number (spaces, one real number, spaces). The number rule
// assigns each number it reads to value. Made for one line and then dropped;
// each rule is its parser expression itself, so making it costs nothing.
struct VertexLineGrammar {
  typedef boost::spirit::classic::kleene_star<boost::spirit::classic::chlit<char>> Spaces;
  typedef boost::spirit::classic::real_parser<double, iges_real_parser_policies<double>> Real;
  typedef boost::spirit::classic::sequence<
      boost::spirit::classic::sequence<Spaces,
                                       boost::spirit::classic::kleene_star<
                                           boost::spirit::classic::alpha_parser>>,
      Spaces>
      WordRule;
  typedef boost::spirit::classic::sequence<
      boost::spirit::classic::sequence<
          Spaces, boost::spirit::classic::action<
                      Real, boost::spirit::classic::ref_value_actor<
                                double, boost::spirit::classic::assign_action>>>,
      Spaces>
      NumberRule;

  VertexLineGrammar()
      : word(*space() >> *boost::spirit::classic::alpha_p >> *space()),
        number(*space() >> Real()[boost::spirit::classic::assign_a(value)] >> *space()) {}
  VertexLineGrammar(const VertexLineGrammar&) = delete;
  VertexLineGrammar& operator=(const VertexLineGrammar&) = delete;

  double value = 0.0;
  WordRule word;
  NumberRule number;

private:
  static boost::spirit::classic::chlit<char> space() { return boost::spirit::classic::chlit<char>(' '); }
};
