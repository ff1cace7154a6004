// Finds the target layer, or creates it with a red colour.
#include "EnsureLayer.h"

#include "HeldObject.h"

#include "seam/LayerName.h"

// Opens the layer table for writing, looks the name up and adds a red record only when the name is
// missing, so an existing layer keeps its colour. The name is turned back into host text once, and
// the lookup, the new record and the messages share it.
bool ensureLayer(const std::string& name) {
  AcDbLayerTable* layerTable = nullptr;
  if (s_pServices->workingDatabase()->getSymbolTable(layerTable, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(ACRX_T("\n the layer table cannot be opened!"));
    return false;
  }
  HeldObject<AcDbLayerTable> heldTable(layerTable);
  AcCmColor color;
  color.setRed(255);
  const LayerName hostName = layerNameOfNarrow(name);
  const ACHAR* layerName = hostLayerName(hostName);
  bool ready = true;
  if (!layerTable->has(layerName)) {
    // The record has no object id until the table takes it, so a refused name or a failed add
    // leaves it to be deleted by the holder.
    HeldObject<AcDbLayerTableRecord> record(new AcDbLayerTableRecord);
    if (record->setName(layerName) != Acad::eOk) {
      acutPrintf(ACRX_T("\n the layer name \"%s\" is not valid!"), layerName);
      ready = false;
    } else {
      record->setColor(color);
      if (layerTable->add(record.get()) == Acad::eOk) {
        record.close();
      } else {
        acutPrintf(ACRX_T("\n the layer \"%s\" cannot be added!"), layerName);
        ready = false;
      }
    }
  }
  heldTable.close();
  return ready;
}
