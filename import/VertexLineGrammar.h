// The grammar of an ASCII STL vertex line and its real-number policy.
#pragma once

#include <boost/spirit/include/classic_core.hpp>

// The framework's signed real numbers, with D as exponent marker besides E.
// The framework already computes a number's value in the wanted roundings;
// its one other departure, refusing a digit run that overflows T, needs
// more than 308 digits, and no line holds that many.
template <typename T>
struct iges_real_parser_policies : public boost::spirit::classic::real_parser_policies<T> {
  typedef boost::spirit::classic::real_parser_policies<T> base_t;

  template <typename ScannerT>
  static typename boost::spirit::classic::parser_result<boost::spirit::classic::chlit<>,
                                                        ScannerT>::type
  parse_exp(ScannerT& scan) {
    if (auto marker = base_t::parse_exp(scan)) return marker;
    return boost::spirit::classic::as_lower_d['d'].parse(scan);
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
