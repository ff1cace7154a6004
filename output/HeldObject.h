// A database object a step has made or opened, given back on every way out.
#pragma once

#include "seam/HostSdk.h"

// On the normal path the step closes it itself, in its own order. When the
// step ends early, by a refusal or an exception such as running out of
// memory, the object is closed if the drawing holds it, and deleted if the
// drawing never took it: no ended command leaves the drawing held open.
template <class Object>
class HeldObject {
public:
  explicit HeldObject(Object* object) : object_(object) {}
  HeldObject(const HeldObject&) = delete;
  HeldObject& operator=(const HeldObject&) = delete;
  ~HeldObject() {
    if (!object_) return;
    if (object_->objectId().isNull()) {
      delete object_;
    } else {
      object_->close();
    }
  }

  Object* operator->() const { return object_; }
  Object* get() const { return object_; }
  // Closes it now: the drawing holds it.
  void close() { release()->close(); }
  // The drawing or the caller has it from now on.
  Object* release() {
    Object* const object = object_;
    object_ = nullptr;
    return object;
  }

private:
  Object* object_;
};
