// The geometry types' constants.
#include "AcGe.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);
