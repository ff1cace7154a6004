// Facetra2007's per-document data manager, which follows the host's
// documents from the module's load to its unload.
#include "DocData.h"
#include "seam/HostSdk.h"

static AcApDataManager<CDocData> docDataManager;
