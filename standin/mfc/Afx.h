// The MFC classes that the product uses, in one include.
#pragma once

#include "AfxExtensionModule.h"
#include "AfxMessageMap.h"
#include "AfxObject.h"
#include "AfxString.h"
#include "AfxWindows.h"
