// The stand-in host platform's SDK, UI library, MFC and Windows declarations
// in one include.
#pragma once

#include "../mfc/Afx.h"
#include "../win/FileStream.h"
#include "../win/WinTypes.h"
#include "AcAp.h"
#include "AcApDataManager.h"
#include "AcCmColor.h"
#include "AcDb.h"
#include "AcEd.h"
#include "AcExtensionModule.h"
#include "AcGe.h"
#include "AcRx.h"
#include "AcUi.h"
#include "AdAChar.h"
#include "AdeskTypes.h"
#if STANDIN_RELEASE >= 17
#include "AcRxArxApp.h"
#include "AcString.h"
#endif

// The platform's C++ file streams: those of the Windows C++ library, which
// the seam takes by this name.
#define HOST_FILE_STREAMS winstd
