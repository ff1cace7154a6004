// What a face's layer gives (its name in a file, its colour in a picture),
// found once for each run of faces on one layer.
#pragma once

#include "standin/sdk/AcDb.h"

namespace standin {

// Faces come in runs on one layer: the value found for the last face's layer
// serves the next face while its layer is the same.
template <class Value>
class LastLayerCache {
public:
  // find(layerId) gives the value for a layer the cache has not just seen.
  template <class Find>
  const Value& of(const AcDbEntity& entity, Find&& find) {
    const AcDbObjectId layer = entity.layerId();
    if (!found_ || layer != last_) {
      value_ = find(layer);
      last_ = layer;
      found_ = true;
    }
    return value_;
  }

private:
  AcDbObjectId last_;
  Value value_{};
  bool found_ = false;
};

} // namespace standin
