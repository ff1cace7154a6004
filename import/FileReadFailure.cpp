// The read-error message, the same from the classification and both readers.
#include "FileReadFailure.h"

#include "frame/HostSdk.h"

void printFileCannotBeRead() { acutPrintf(ACRX_T("\n the file cannot be read!")); }
