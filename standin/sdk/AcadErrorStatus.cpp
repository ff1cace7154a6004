// The names of the error status codes.
#include "AcadErrorStatus.h"

// Maps each status to a string literal spelled like its enumerator, so the result is never null
// and callers must not free it.
const char* acadErrorStatusName(Acad::ErrorStatus status) {
  // Without a default case, compilers that check enum switches can warn about a status added
  // without a name.
  switch (status) {
  case Acad::eOk: return "eOk";
  case Acad::eNotImplementedYet: return "eNotImplementedYet";
  case Acad::eInvalidInput: return "eInvalidInput";
  case Acad::eKeyNotFound: return "eKeyNotFound";
  case Acad::eDuplicateRecordName: return "eDuplicateRecordName";
  case Acad::eNullObjectId: return "eNullObjectId";
  case Acad::eNullObjectPointer: return "eNullObjectPointer";
  case Acad::eNoDatabase: return "eNoDatabase";
  case Acad::eAlreadyInDb: return "eAlreadyInDb";
  case Acad::eNotOpenForWrite: return "eNotOpenForWrite";
  case Acad::eNotOpenForRead: return "eNotOpenForRead";
  case Acad::eWasOpenForWrite: return "eWasOpenForWrite";
  case Acad::eWasOpenForRead: return "eWasOpenForRead";
  case Acad::eWasErased: return "eWasErased";
  case Acad::eWrongDatabase: return "eWrongDatabase";
  case Acad::eInvalidOpenState: return "eInvalidOpenState";
  case Acad::eDuplicateKey: return "eDuplicateKey";
  }
  // Reached only by a value outside the enumerators, such as an integer cast to the type.
  return "eUnknownStatus";
}
