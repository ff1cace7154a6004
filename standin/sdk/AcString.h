// The host's string class, holding wide text with a narrow view of it.
#pragma once

#include <string>

class AcString {
public:
  AcString() = default;
  AcString(const char* narrowText);
  AcString(const wchar_t* wideText);

  const char* kszPtr() const;
  const wchar_t* kwszPtr() const { return text_.c_str(); }
  unsigned length() const { return static_cast<unsigned>(text_.size()); }
  bool isEmpty() const { return text_.empty(); }
  AcString& assign(const char* narrowText);
  AcString& assign(const wchar_t* wideText);

private:
  std::wstring text_;
  mutable std::string narrowCache_;
};
