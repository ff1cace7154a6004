// The one-shot import: checks, the import with its replies as data, the saves, the exit status.
#include "OneShotImport.h"

#include "CommandLine.h"
#include "Host.h"
#include "ImportPlan.h"
#include "StatusBar.h"
#include "standin/sdk/AcDbInternals.h"
#include "standin/win/FileSystem.h"
#include "standin/win/HandOn.h"
#include "standin/win/StopRequests.h"
#include "standin/win/TextEncoding.h"

#include <ostream>

namespace standin {
namespace {

// Why the model cannot be imported, or nothing. Only a regular file is
// opened: a pipe or a device would block or never end.
std::string modelProblem(const std::string& model) {
  if (fs::isNameTooLong(model)) return "its path is too long to open";
  switch (fs::regularFileProblem(model)) {
  case fs::OpenProblem::none: break;
  case fs::OpenProblem::missing: return "no such file";
  case fs::OpenProblem::notRegularFile: return "not a regular file";
  case fs::OpenProblem::unreadable: return "not readable";
  }
  // The file dialog hands the reader the full path, which can be too long
  // to open where the name relative to the current folder is not.
  const std::string full = fs::absolutePath(model);
  if (fs::isNameTooLong(full)) {
    return "its full path, which the file dialog hands on, is too long to open (" +
           std::to_string(programFileName(full).native().size()) + " characters)";
  }
  return {};
}

// The prompt ends a reply at a space, as the host's command line does: the
// user learns that the name was cut, and to what.
void warnOfCutLayerName(const OneShotImport& request, std::ostream& errors) {
  const std::size_t space = request.layer.find(' ');
  if (!request.layerGiven || space == std::string::npos) return;
  errors << "the layer prompt ends a reply at a space: \"" << request.layer << "\" was taken as ";
  if (space == 0) {
    errors << "Enter (the default layer)\n";
  } else {
    errors << '"' << request.layer.substr(0, space) << "\"\n";
  }
}

std::size_t modelSpaceFaceCount(const AcDbDatabase& database) {
  const auto* modelSpace = AcDbBlockTableRecord::cast(objectOf(database.modelSpaceId()));
  return modelSpace ? modelSpace->entityIds().size() : 0;
}

std::string counted(std::size_t count, const char* one, const char* many) {
  if (count == 0) return std::string("no ") + many;
  return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// A run asked to stop saves nothing more: says which outputs were not saved
// (their old files stay as they were).
int reportStop(const std::vector<const std::string*>& unsaved, const OneShotImport& request,
               std::ostream& errors) {
  const StopSignal signal = stopRequested();
  std::vector<std::string> names;
  for (const std::string* each : unsaved) {
    const bool isShownAs = each == &request.dxf && !request.dxfShownAs.empty();
    names.push_back(isShownAs ? request.dxfShownAs : *each);
  }
  reportUnsaved(signal, names, errors);
  return stoppedStatus(signal);
}

} // namespace

void reportUnsaved(StopSignal signal, const std::vector<std::string>& unsaved, std::ostream& errors) {
  errors << "stopped by " << nameOf(signal) << ": ";
  for (std::size_t index = 0; index < unsaved.size(); ++index) {
    errors << (index > 0 ? " and " : "") << unsaved[index];
  }
  errors << (unsaved.size() > 1 ? " were" : " was") << " not saved\n";
  errors.flush();
}

int runOneShotImport(const OneShotImport& request, const std::vector<std::string>& modules,
                     std::ostream* progressTerminal, std::ostream& transcript,
                     std::ostream& errors) {
  const std::string& model = request.modelShownAs.empty() ? request.model : request.modelShownAs;
  if (const std::string conflict = conflictOf({{request.model, request.dxf, request.png}}); !conflict.empty()) {
    errors << conflict << '\n';
    return kImportUsageError;
  }
  if (const std::string problem = modelProblem(request.model); !problem.empty()) {
    errors << "cannot import " << model << ": " << problem << '\n';
    return kImportFailed;
  }
  warnOfCutLayerName(request, errors);

  DataReplies replies({request.layerGiven ? request.layer : std::string(), request.model});
  Host host(replies, transcript, errors);
  host.statusBar().setTerminal(request.quiet ? nullptr : progressTerminal);
  if (!host.loadModules(modules)) return kImportFailed;
  CommandLine& commandLine = host.commandLine();
  // A module's greeting on loading is no message of the import.
  const int messagesBefore = commandLine.messageCount();
  commandLine.copyMessagesTo(&errors);
  commandLine.writeTerminalText("\nCommand: stlin");
  if (!host.runCommand("stlin")) {
    host.reportHostError("no module loaded provides the command stlin");
    return kImportFailed;
  }
  const int messages = commandLine.messageCount() - messagesBefore;
  commandLine.copyMessagesTo(nullptr);
  const std::size_t faces = modelSpaceFaceCount(host.database());
  if (faces == 0) {
    commandLine.finishLine();
    errors << model << ": no face was imported\n";
  }
  // The drawing, then its picture; a request to stop saves no more.
  std::vector<const std::string*> unsaved{&request.dxf};
  if (!request.png.empty()) unsaved.push_back(&request.png);
  for (; !unsaved.empty(); unsaved.erase(unsaved.begin())) {
    std::string error;
    const bool isDrawing = unsaved.front() == &request.dxf;
    if (request.handsOn && unsaved.size() == 1) handOnBeforeNextFlush();
    if (stopRequested() == StopSignal::none &&
        (isDrawing ? host.saveDxf(request.dxf, error) : host.savePng(request.png, error))) {
      continue;
    }
    commandLine.finishLine();
    if (stopRequested() != StopSignal::none) return reportStop(unsaved, request, errors);
    host.reportHostError(error);
    return kImportFailed;
  }
  commandLine.finishLine();
  // The drawing is the run's work: a transcript whose reader went away is
  // only worth saying.
  transcript.flush();
  if (!transcript) errors << "the transcript was cut short: standard output could not be written\n";
  if (!request.quiet) {
    errors << model << ": " << counted(faces, "face", "faces") << ", "
           << counted(static_cast<std::size_t>(messages), "message", "messages") << ", written to "
           << (request.dxfShownAs.empty() ? request.dxf : request.dxfShownAs)
           << (request.png.empty() ? "" : " and " + request.png) << '\n';
  }
  return messages > 0 ? kImportWithMessages : kImportClean;
}

} // namespace standin
