// Defines a class's run-time class descriptor, checked cast and isA().
#pragma once

#include "AcRx.h"

#define ACRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                          \
  AcRxClass* CLASS_NAME::desc() {                                                              \
    static AcRxClass descriptor(ACRX_T(#CLASS_NAME), PARENT_CLASS::desc());                    \
    return &descriptor;                                                                        \
  }                                                                                            \
  CLASS_NAME* CLASS_NAME::cast(const AcRxObject* object) {                                     \
    return object && object->isKindOf(CLASS_NAME::desc())                                      \
               ? static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(object))                     \
               : nullptr;                                                                      \
  }                                                                                            \
  AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }
