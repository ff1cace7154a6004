// MFC's string class template CStringT, for narrow and wide characters.
#pragma once

#include "../win/WinTypes.h"

#include <string>

// Wraps a standard string for code that expects MFC's string, converting to a character pointer
// where one is needed. A null pointer becomes empty text.
template <typename BaseType>
class CStringT {
public:
  typedef BaseType XCHAR;
  typedef const BaseType* PCXSTR;

  CStringT() = default;
  CStringT(PCXSTR text) : text_(text ? text : std::basic_string<BaseType>()) {}
  CStringT(const std::basic_string<BaseType>& text) : text_(text) {}

  PCXSTR GetString() const { return text_.c_str(); }
  // The pointer refers to this string's own buffer and holds only until the string is changed or
  // destroyed.
  operator PCXSTR() const { return text_.c_str(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  CStringT& operator=(PCXSTR text) {
    // Either branch yields a separate string first, so text may point into this one.
    text_ = text ? text : std::basic_string<BaseType>();
    return *this;
  }
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.text_ == b.text_; }

private:
  std::basic_string<BaseType> text_;
};

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringT<TCHAR> CString;
