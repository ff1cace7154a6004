// Appends a new entity to the model space of the working database.
#pragma once

#include "seam/HostSdk.h"

// Takes the entity over: the database owns it afterwards, or, when the host
// refuses it, it is deleted and the id is null, with a message printed.
AcDbObjectId appendToModelSpace(AcDbEntity* entity);
