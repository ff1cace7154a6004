// The host's drawing database in one include: objects and ids, symbol tables
// and records, entities and faces, the database and the host services.
#pragma once

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbObject.h"
#include "AcDbSymbolTable.h"
