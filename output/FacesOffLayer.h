// The faces of one import that the host kept off the target layer, told once
// when the reader ends.
#pragma once

#include "InsertFace.h"

class FacesOffLayer {
public:
  explicit FacesOffLayer(const LayerName& name) : name_(name) {}
  FacesOffLayer(const FacesOffLayer&) = delete;
  FacesOffLayer& operator=(const FacesOffLayer&) = delete;
  // Prints the count, when there is one.
  ~FacesOffLayer();

  // Counts the face; false when the host refused it and the reader stops.
  bool take(FacePlacement placement) {
    if (placement == FacePlacement::offItsLayer) ++count_;
    return placement != FacePlacement::refused;
  }

private:
  const LayerName& name_;
  int count_ = 0;
};
