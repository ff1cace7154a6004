// Facetra2007's part of the process attach: the application object learns
// its instance handle first, the host UI library is initialised last, and
// MFC's raw entry hook runs before the static objects are built.
#include "FacetraApp.h"
#include "seam/MfcRawEntryHook.h"
#include "ModuleAttach.h"

void beforeExtensionModuleAttach(HINSTANCE instance) { theArxApp.SetModuleInstance(instance); }

void afterExtensionModuleAttach() { InitAcUiDLL(); }
