// The null object id and the close half of the open and close discipline.
#include "AcDb.h"
#include "AcRxDefineMembers.h"

const AcDbObjectId AcDbObjectId::kNull;

ACRX_DEFINE_MEMBERS(AcDbObject, AcRxObject)

Acad::ErrorStatus AcDbObject::close() {
  if (id_.isNull()) return Acad::eNoDatabase;
  if (writer_) {
    writer_ = false;
  } else if (readers_ > 0) {
    --readers_;
  } else {
    return Acad::eNotOpenForRead;
  }
  if (!writer_ && readers_ == 0 && fileable_) id_.database()->fileClosed(this); // may delete this
  return Acad::eOk;
}
