// The open and read-error messages, the same from the command and both readers.
#include "FileReadFailure.h"

#include "seam/HostSdk.h"

void printFileCannotBeOpened() { acutPrintf(ACRX_T("\n the file cannot be opened!")); }

void printFileCannotBeRead() { acutPrintf(ACRX_T("\n the file cannot be read!")); }
