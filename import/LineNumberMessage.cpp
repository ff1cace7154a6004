// The line-numbered messages for every size of file.
#include "LineNumberMessage.h"

#include "seam/HostSdk.h"

#include <climits>

namespace {

// The formats are the same message with "%d" and with "%s" for the number.
void printWithLineNumber(const ACHAR* withInt, const ACHAR* withDigits, long long lineNumber) {
  if (lineNumber <= INT_MAX) {
    acutPrintf(withInt, static_cast<int>(lineNumber));
    return;
  }
  // The counter starts at 0 and only counts up.
  ACHAR digits[24];
  ACHAR* first = digits + sizeof digits / sizeof digits[0];
  *--first = ACRX_T('\0');
  for (unsigned long long rest = static_cast<unsigned long long>(lineNumber); rest != 0; rest /= 10) {
    *--first = static_cast<ACHAR>(ACRX_T('0') + rest % 10);
  }
  acutPrintf(withDigits, first);
}

} // namespace

void printFormatProblemInLine(long long lineNumber) {
  printWithLineNumber(ACRX_T("\n there is problem in the format of the file in the line %d!"),
                      ACRX_T("\n there is problem in the format of the file in the line %s!"),
                      lineNumber);
}

void printImportEndedAtLine(long long lineNumber) {
  printWithLineNumber(ACRX_T("\n the import ended at the line %d, before the end of the file!"),
                      ACRX_T("\n the import ended at the line %s, before the end of the file!"),
                      lineNumber);
}
