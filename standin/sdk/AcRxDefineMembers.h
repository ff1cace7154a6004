// Defines a class's run-time class descriptor, checked cast and isA().
#pragma once

#include "AcRx.h"

// The descriptor of a class of the stand-in: a constant object, so that
// desc() and isA() cost no check of a first use, and a descriptor may name
// its parent's, in another file, by address.
#define ACRX_DESCRIPTOR_OF(CLASS_NAME) standinClassDescriptorOf##CLASS_NAME

#define ACRX_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                              \
  extern AcRxClass ACRX_DESCRIPTOR_OF(PARENT_CLASS);                                               \
  constinit AcRxClass ACRX_DESCRIPTOR_OF(CLASS_NAME)(ACRX_T(#CLASS_NAME),                          \
                                                     &ACRX_DESCRIPTOR_OF(PARENT_CLASS));           \
  AcRxClass* CLASS_NAME::desc() { return &ACRX_DESCRIPTOR_OF(CLASS_NAME); }                        \
  CLASS_NAME* CLASS_NAME::cast(const AcRxObject* object) {                                         \
    return object && object->isKindOf(&ACRX_DESCRIPTOR_OF(CLASS_NAME))                             \
               ? static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(object))                         \
               : nullptr;                                                                          \
  }                                                                                                \
  AcRxClass* CLASS_NAME::isA() const { return &ACRX_DESCRIPTOR_OF(CLASS_NAME); }
