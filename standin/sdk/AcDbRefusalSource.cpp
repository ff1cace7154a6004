// The seam through which a test has the database refuse calls: empty in
// what ships.
#include "AcDbTestHooks.h"

standin::RefusalSource standin::detail::refusalSource = nullptr;

void standin::setRefusalSource(RefusalSource source) { detail::refusalSource = source; }
