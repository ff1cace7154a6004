// The one-shot import: checks, the import with its replies as data, the saves, the exit status.
#include "OneShotImport.h"

#include "CommandLine.h"
#include "Host.h"
#include "StatusBar.h"
#include "standin/win/FileSystem.h"
#include "standin/win/TextEncoding.h"

#include <filesystem>
#include <ostream>

namespace standin {
namespace {

// Why the model cannot be imported, or nothing. Only a regular file is
// opened: a pipe or a device would block or never end.
std::string modelProblem(const std::string& model) {
  const std::filesystem::path name = programFileName(model);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (!std::filesystem::exists(status)) return "no such file";
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  // Checked again on what opens: the name may have been given to a pipe since.
  const fs::ReadHandle file(name.c_str());
  if (file.problem() == fs::OpenProblem::notRegularFile) return "not a regular file";
  if (!file.isValid()) return "not readable";
  return {};
}

bool isSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(programFileName(a), programFileName(b), error);
}

} // namespace

int runOneShotImport(const OneShotImport& request, const std::vector<std::string>& modules,
                     bool progressOnTerminal, std::ostream& transcript, std::ostream& errors) {
  for (const std::string* output : {&request.dxf, &request.png}) {
    if (!output->empty() && isSameFile(*output, request.model)) {
      errors << "the output " << *output << " is the model " << request.model << " itself\n";
      return kImportUsageError;
    }
  }
  if (const std::string problem = modelProblem(request.model); !problem.empty()) {
    errors << "cannot import " << request.model << ": " << problem << '\n';
    return kImportFailed;
  }

  ScriptInput replies({request.layerGiven ? request.layer : std::string(), request.model});
  Host host(replies, transcript, errors);
  host.statusBar().setTerminal(progressOnTerminal);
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
  std::string error;
  if (!host.saveDxf(request.dxf, error) ||
      (!request.png.empty() && !host.savePng(request.png, error))) {
    commandLine.finishLine();
    host.reportHostError(error);
    return kImportFailed;
  }
  commandLine.finishLine();
  return messages > 0 ? kImportWithMessages : kImportClean;
}

} // namespace standin
