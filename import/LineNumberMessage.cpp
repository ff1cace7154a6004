// The line-numbered format message for every size of file.
#include "LineNumberMessage.h"

#include "seam/HostSdk.h"

#include <climits>

void printFormatProblemInLine(long long lineNumber) {
  if (lineNumber <= INT_MAX) {
    acutPrintf(ACRX_T("\n there is problem in the format of the file in the line %d!"),
               static_cast<int>(lineNumber));
    return;
  }
  // The counter starts at 0 and only counts up.
  ACHAR digits[24];
  ACHAR* first = digits + sizeof digits / sizeof digits[0];
  *--first = ACRX_T('\0');
  for (unsigned long long rest = static_cast<unsigned long long>(lineNumber); rest != 0; rest /= 10) {
    *--first = static_cast<ACHAR>(ACRX_T('0') + rest % 10);
  }
  acutPrintf(ACRX_T("\n there is problem in the format of the file in the line %s!"), first);
}
