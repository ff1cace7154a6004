// The picture where the host is built without a 2D graphics library (Windows):
// every request to draw one fails and says so.
#include "PictureRenderer.h"

namespace standin {

bool PictureRenderer::writePng(const AcDbDatabase&, bool, const std::string& path,
                               std::string& error) const {
  error = "cannot write " + path + ": this build of the host cannot draw pictures";
  return false;
}

} // namespace standin
