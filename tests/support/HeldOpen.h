// Objects of a drawing held open for write, as another command might have
// left them, so that the host refuses to open them again.
#pragma once

#include "seam/HostSdk.h"

AcDbObject* openLayerTableForWrite(AcDbDatabase& database);
AcDbObject* openBlockTableForWrite(AcDbDatabase& database);
AcDbObject* openModelSpaceForWrite(AcDbDatabase& database);

// Closes the object when the scope ends.
class HeldOpen {
public:
  explicit HeldOpen(AcDbObject* object) : object_(object) {}
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  ~HeldOpen() {
    if (object_) object_->close();
  }

private:
  AcDbObject* object_;
};
