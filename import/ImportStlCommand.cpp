// The stlin command: layer prompt, file dialog, classification, the reader
// for the file's encoding, and the zoom to the drawing's extents.
#include "ImportStlCommand.h"

#include "FileReadFailure.h"
#include "IgesFileDialog.h"
#include "IsBinaryStl.h"
#include "ReadAsciiStl.h"
#include "ReadBinaryStl.h"
#include "output/EnsureLayer.h"
#include "seam/LayerName.h"

namespace {

enum class Encoding { binary, ascii, unopened, unreadable };

// The file's encoding by its first two lines, read in text mode.
Encoding classify(const CString& path) {
  platform_std::ifstream file(path.GetString());
  if (!file.is_open()) return Encoding::unopened;
  const bool binary = isBinaryStl(file);
  // Lines lost to a read error would decide nothing.
  if (file.bad()) return Encoding::unreadable;
  return binary ? Encoding::binary : Encoding::ascii;
}

} // namespace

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

  switch (classify(path)) {
  case Encoding::binary: readBinaryStl(path, layerName); break;
  case Encoding::ascii: readAsciiStl(path, layerName); break;
  // Read as either kind, a file the classification could not look at would
  // give faces of the wrong kind: no reader runs, but the layer is made, as
  // a reader makes it before its own open and read messages.
  case Encoding::unopened:
    if (ensureLayer(narrowLayerName(layerName))) printFileCannotBeOpened();
    break;
  case Encoding::unreadable:
    if (ensureLayer(narrowLayerName(layerName))) printFileCannotBeRead();
    break;
  }
  acedCommand(RTSTR, ACRX_T("zoom"), RTSTR, ACRX_T("extents"), RTNONE);
}
