// The stlin command: layer prompt, file dialog, classification, the reader
// for the file's encoding, and the zoom to the drawing's extents.
#include "ImportStlCommand.h"

#include "FileReadFailure.h"
#include "IgesFileDialog.h"
#include "IsBinaryStl.h"
#include "seam/LayerName.h"
#include "ReadAsciiStl.h"
#include "ReadBinaryStl.h"

void importStlCommand() {
  LayerName layerName(ACRX_T("stl_layer"));
  ACHAR reply[ACED_MAX_REPLY_LENGTH + 1] = {0};
  // "layname" is the prompt's wording as scripts answer it: keep it as it stands.
  // Any result but a normal one keeps the default, as Enter alone does.
  if (acedGetString(0, ACRX_T("\nEnter the desired layname name Default <stl_layer)> "), reply) ==
      RTNORM) {
    const LayerName typed(reply);
    if (!isEmptyLayerName(typed)) layerName = typed;
  }

  IgesFileDialog dialog(1, ACRX_T(".stl"), NULL, 6, ACRX_T("STL File (*.stl)|*.stl||"), NULL);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();

  bool binary;
  bool readable;
  {
    platform_std::ifstream classification(path.GetString());
    binary = isBinaryStl(classification);
    // Lines lost to a read error would decide nothing.
    readable = !classification.bad();
  }
  if (!readable) {
    printFileCannotBeRead();
  } else if (binary) {
    readBinaryStl(path, layerName);
  } else {
    readAsciiStl(path, layerName);
  }
  acedCommand(RTSTR, ACRX_T("zoom"), RTSTR, ACRX_T("extents"), RTNONE);
}
