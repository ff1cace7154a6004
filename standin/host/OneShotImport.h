// The host program's one-shot import: one model imported with stlin into a
// new drawing and saved, every reply given as data, never read as a command.
#pragma once

#include "standin/win/StopRequests.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace standin {

struct OneShotImport {
  std::string model;
  bool layerGiven = false; // else Enter at the layer prompt: the default layer
  std::string layer;
  std::string dxf;
  std::string png; // empty: no picture
  bool quiet = false;     // no progress bar and no closing line
  std::string dxfShownAs; // how the closing line names the drawing; empty: by its path
  std::string modelShownAs; // how the messages name the model; empty: by its path
  // Tells the converter that started it when only the last output's flush
  // is left (HandOn.h), so that it starts its next host meanwhile.
  bool handsOn = false;
};

// What the one-shot import tells a script through its exit status.
enum ImportStatus : int {
  kImportClean = 0,        // imported and saved, no message
  kImportFailed = 1,       // nothing imported or saved (model, module or save)
  kImportUsageError = 2,   // the request itself is wrong
  kImportWithMessages = 3, // saved, but the import printed a message
  // stopped by a signal, nothing more saved: stoppedStatus(the signal)
};

// Loads the modules and imports the model: the layer name (or Enter) and the
// model's path are the only replies stlin's prompts receive, each whole,
// whatever bytes it holds. The transcript gets the command line; errors the
// host's errors, a copy of every message, one a line, a warning when the
// layer name is cut or no face arrived, and a closing line that says what
// was written. The progress meter is drawn on the terminal given, if any.
int runOneShotImport(const OneShotImport& request, const std::vector<std::string>& modules,
                     std::ostream* progressTerminal, std::ostream& transcript,
                     std::ostream& errors);

// Says on errors what a stop left unsaved: "stopped by SIGINT: A and B were
// not saved".
void reportUnsaved(StopSignal signal, const std::vector<std::string>& unsaved, std::ostream& errors);

} // namespace standin
