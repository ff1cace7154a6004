// The read-error message, the same from the classification and both readers.
#include "FileReadFailure.h"

#include "seam/HostSdk.h"

void printFileCannotBeRead() { acutPrintf(ACRX_T("\n the file cannot be read!")); }
