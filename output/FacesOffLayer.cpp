// The one message about faces that did not go onto the target layer.
#include "FacesOffLayer.h"

FacesOffLayer::~FacesOffLayer() {
  if (count_ == 0) return;
  acutPrintf(ACRX_T("\n %d faces could not be put on the layer \"%s\"!"), count_,
             hostLayerName(name_));
}
