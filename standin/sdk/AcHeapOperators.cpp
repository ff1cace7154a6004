// The allocation of database objects: the global heap.
#include "AcDb.h"

#include <new>

void* AcHeapOperators::operator new(std::size_t size) { return ::operator new(size); }

void AcHeapOperators::operator delete(void* pointer) { ::operator delete(pointer); }

void* AcHeapOperators::operator new[](std::size_t size) { return ::operator new[](size); }

void AcHeapOperators::operator delete[](void* pointer) { ::operator delete[](pointer); }
