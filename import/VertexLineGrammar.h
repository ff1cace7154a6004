// The grammar of an ASCII STL vertex line and its real-number policy.
#pragma once

#include <boost/spirit/include/classic_core.hpp>

#include <cctype>
#include <cstddef>

// The framework's signed real numbers, with two changes. D marks an exponent
// as E does. And digit runs have no length limit: the framework's own
// accumulators refuse a digit that would overflow T and leave the run half
// read, so a long fraction would end early and its rest would be taken for
// the next number. Here every run is read whole as value * 10 + digit; a
// value too large for T becomes infinite, and the caller decides about that.
template <typename T>
struct iges_real_parser_policies : public boost::spirit::classic::real_parser_policies<T> {
  typedef boost::spirit::classic::real_parser_policies<T> base_t;
  typedef typename base_t::uint_parser_t uint_parser_t;
  typedef typename base_t::int_parser_t int_parser_t;

  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<uint_parser_t, ScannerT>::type
  parse_n(ScannerT& scan) {
    return parse_digits(scan);
  }

  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<uint_parser_t, ScannerT>::type
  parse_frac_n(ScannerT& scan) {
    return parse_digits(scan);
  }

  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<boost::spirit::classic::chlit<>,
                                                        ScannerT>::type
  parse_exp(ScannerT& scan) {
    if (auto marker = base_t::parse_exp(scan)) return marker;
    return boost::spirit::classic::as_lower_d['d'].parse(scan);
  }

  // An optional sign, then digits; the sign applies to the digits' value.
  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<int_parser_t, ScannerT>::type
  parse_exp_n(ScannerT& scan) {
    const typename ScannerT::iterator_t start = scan.first;
    const auto sign = boost::spirit::classic::sign_p.parse(scan);
    const bool negative = sign && sign.value();
    const auto digits = parse_digits(scan);
    if (!digits) return scan.no_match();
    const T exponent = negative ? -digits.value() : digits.value();
    const std::size_t length = (sign ? sign.length() : 0) + digits.length();
    return scan.create_match(length, exponent, start, scan.first);
  }

  // One or more decimal digits, built from the left.
  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<uint_parser_t, ScannerT>::type
  parse_digits(ScannerT& scan) {
    const typename ScannerT::iterator_t start = scan.first;
    T value = 0;
    std::size_t count = 0;
    while (!scan.at_end() && std::isdigit(static_cast<unsigned char>(*scan))) {
      value = value * 10 + (*scan - '0');
      ++scan;
      ++count;
    }
    if (count == 0) return scan.no_match();
    return scan.create_match(count, value, start, scan.first);
  }
};

// The two rules of a vertex line: a word (spaces, letters, spaces; it always
// matches) and a number (spaces, one real number, spaces). The number rule
// assigns each number it reads to value. Made for one line and then dropped.
struct VertexLineGrammar {
  typedef boost::spirit::classic::rule<> Rule;

  VertexLineGrammar() {
    using namespace boost::spirit::classic;
    const chlit<char> space(' ');
    word = *space >> *alpha_p >> *space;
    number = *space >> real_parser<double, iges_real_parser_policies<double>>()[assign_a(value)] >>
             *space;
  }
  VertexLineGrammar(const VertexLineGrammar&) = delete;
  VertexLineGrammar& operator=(const VertexLineGrammar&) = delete;

  double value = 0.0;
  Rule word;
  Rule number;
};
