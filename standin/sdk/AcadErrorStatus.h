// The host's error status codes.
#pragma once

namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet,
  eInvalidInput,
  eKeyNotFound,
  eDuplicateRecordName,
  eNullObjectId,
  eNullObjectPointer,
  eNoDatabase,
  eAlreadyInDb,
  eNotOpenForWrite,
  eNotOpenForRead,
  eWasOpenForWrite,
  eWasOpenForRead,
  eWasErased,
  eWrongDatabase,
  eInvalidOpenState,
  eDuplicateKey,
};
} // namespace Acad

// The name of a status, for messages.
const char* acadErrorStatusName(Acad::ErrorStatus status);
