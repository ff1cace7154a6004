// The host string: wide text, with its narrow form kept beside it.
#include "AcString.h"

#if STANDIN_RELEASE >= 17

#include "../win/TextEncoding.h"

AcString::AcString(const char* narrowText) { assign(narrowText); }

AcString::AcString(const wchar_t* wideText) { assign(wideText); }

const char* AcString::kszPtr() const { return narrowCache_.c_str(); }

// The narrow form is made here, once per change, so that kszPtr() stays valid
// as long as the string is not changed.
AcString& AcString::assign(const char* narrowText) {
  text_ = standin::widenHostText(narrowText ? narrowText : "");
  narrowCache_ = standin::narrowHostText(text_);
  return *this;
}

AcString& AcString::assign(const wchar_t* wideText) {
  text_ = wideText ? wideText : L"";
  narrowCache_ = standin::narrowHostText(text_);
  return *this;
}

#endif
