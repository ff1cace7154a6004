// The converter: the request checked whole before anything is imported,
// then one model imported here or several side by side.
#include "Converter.h"

#include "ConverterOptions.h"
#include "Host.h"
#include "HostText.h"
#include "ImportPlan.h"
#include "ImportsSideBySide.h"
#include "OneShotImport.h"
#include "standin/sdk/AcDbSymbolTable.h"
#include "standin/sdk/AcEd.h"
#include "standin/sdk/AcString.h"
#include "standin/win/ChildProcess.h"
#include "standin/win/DynamicLibrary.h"
#include "standin/win/FileSystem.h"
#include "standin/win/FileWrite.h"
#include "standin/win/TemporaryFolder.h"
#include "standin/win/TextEncoding.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <thread>

namespace standin {
namespace {

// Turns command-line arguments into one or more imports and returns a status for the process.
// runConverter settles the module, the models, the output and the layer name, and returns a usage
// error before any import when one of them does not fit. A single model goes through importHere,
// which puts scratch files between the import and the standard streams; several go to
// importSideBySide. The table below ties each module to the host release that can run it.
struct ModuleOfHost {
  const char* module;
  int release;
};
constexpr ModuleOfHost kModulesOfHosts[] = {{"Facetra2007", 17}, {"Quorvane2004", 16}};

// Returns the status as well, so that a check can report and leave in one statement.
int usageError(const std::string& problem, std::ostream& errors) {
  errors << problem << "\nRun with --help for the usage.\n";
  return kImportUsageError;
}

// The module this host runs, or why it runs no module of that name.
std::string moduleProblem(const std::string& module) {
  // Names are compared exactly, case included. In the release-17 host, Quorvane2004 is known but
  // refused, and the message names cadhost-r16.
  for (const ModuleOfHost& each : kModulesOfHosts) {
    if (module != each.module) continue;
    if (each.release == kHostRelease) return {};
    return "the module " + module + " runs in the release-" + std::to_string(each.release) +
           " host, cadhost-r" + std::to_string(each.release);
  }
  return "unknown module " + module + " (Facetra2007 or Quorvane2004)";
}

const char* ownModule() {
  for (const ModuleOfHost& each : kModulesOfHosts) {
    if (each.release == kHostRelease) return each.module;
  }
  // With no entry for this release the name stays empty, which moduleProblem then refuses as
  // unknown.
  return "";
}

// Why the layer prompt would not take the name as a layer: the prompt's
// own limit, then the check the layer table applies to every name.
std::string layerProblem(const ConverterOptions& options) {
  if (!options.layerGiven) return {};
  // The layer prompt ends a reply at the first space, so "Roof tiles" is checked as "Roof".
  // Without a space the whole name is taken.
  const std::string taken = options.layer.substr(0, options.layer.find(' '));
  std::basic_string<ACHAR> reply = toHostText(taken);
  // An empty name, or one that begins with a space, is passed on without a check.
  if (reply.empty()) return {};
#ifdef UNICODE
  // The module hands the name to the layer table through its narrow text,
  // as the SDK's string converts it.
  reply = AcString(AcString(reply.c_str()).kszPtr()).kwszPtr();
#endif
  if (reply.size() > ACED_MAX_REPLY_LENGTH) {
    return "the layer name \"" + taken + "\" is longer than the layer prompt's " +
           std::to_string(ACED_MAX_REPLY_LENGTH) + " characters: nothing was imported";
  }
  if (!AcDbSymbolTableRecord::isValidName(reply.c_str())) {
    return "the layer name \"" + taken + "\" is not valid: nothing was imported";
  }
  return {};
}

// Where a model's imports go when they are told nothing.
class DiscardingBuffer : public std::streambuf {
  // No buffer is ever set, so each character comes here; handing it back reports success and keeps
  // the stream good.
  int overflow(int character) override { return character; }
};

bool copyStandardInput(const std::string& target, std::string& error) {
  fs::AtomicFileWriter file(target);
  char buffer[1 << 16];
  // The last, short read fails yet still delivers bytes, so the count is tested too. Of 100000
  // bytes, the first round writes 65536 and the second 34464; the third reads none and ends the
  // loop.
  while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
    file.write(buffer, static_cast<std::size_t>(std::cin.gcount()));
  }
  // The loop ends alike at the end of the input and at a read error. Only this test tells them
  // apart, and it comes before the commit so that a partial model is not taken for a whole one.
  if (std::cin.bad()) {
    error = "standard input could not be read";
    return false;
  }
  if (!file.commit()) {
    error = file.error();
    return false;
  }
  return true;
}

bool copyToStream(const std::string& name, std::ostream& out) {
  fs::ReadHandle file(programFileName(name).c_str());
  char buffer[1 << 16];
  long long count;
  while ((count = file.read(buffer, sizeof buffer)) > 0) out.write(buffer, static_cast<std::streamsize>(count));
  // Flushed before the stream is tested, so that a failure to write the last buffered bytes counts
  // too.
  out.flush();
  // Zero means the file was read to its end; a negative count means the reading failed.
  return count == 0 && out;
}

// One model, imported in this process: standard input read into a scratch
// file first, a drawing for standard output saved into one and sent after.
int importHere(const ConverterOptions& options, const PlannedImport& planned, const std::string& module,
               std::ostream* progressTerminal, std::ostream& transcript, std::ostream& drawingOutput,
               std::ostream& errors) {
  OneShotImport request{planned.model, options.layerGiven, options.layer, planned.dxf, planned.png,
                        options.quiet, {}, {}, false};
  const bool fromInput = planned.model == kStandardInputModel;
  // An empty drawing name in the plan stands for standard output.
  const bool toOutput = planned.dxf.empty();
  std::filesystem::path scratch;
  if (fromInput || toOutput) {
    scratch = makeTemporaryFolder("stlin-");
    if (scratch.empty()) {
      errors << "cannot make a temporary folder for "
             << (fromInput ? "the model from standard input\n" : "the drawing for standard output\n");
      return kImportFailed;
    }
  }
  // Each return after the folder is made has to call this. It does nothing when no folder was
  // needed, and a failed removal does not change the import's status.
  const auto removeScratch = [&] {
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
  };
  if (fromInput) {
    request.model = programFileNameText(scratch / "standard-input.stl");
    request.modelShownAs = "standard input";
    std::string error;
    if (!copyStandardInput(request.model, error)) {
      removeScratch();
      // A stop can make the copy fail as well, so it is looked at first and gets its own report
      // and status instead of the read error.
      if (stopRequested() != StopSignal::none) {
        reportUnsaved(stopRequested(), {toOutput ? "standard output" : planned.dxf}, errors);
        return stoppedStatus(stopRequested());
      }
      errors << "cannot import standard input: " << error << '\n';
      return kImportFailed;
    }
  }
  if (toOutput) {
    request.dxf = programFileNameText(scratch / "drawing.dxf");
    request.dxfShownAs = "standard output";
  }
  DiscardingBuffer nothing;
  std::ostream discarded(&nothing);
  // When the drawing goes to standard output, the transcript moves to the error stream, so that
  // its text cannot end up inside the drawing. Quiet wins over both.
  std::ostream& shownTranscript = options.quiet ? discarded : toOutput ? errors : transcript;
  int status = runOneShotImport(request, {module}, progressTerminal, shownTranscript, errors);
  // Only a finished import, with or without messages, has its drawing sent. An incomplete copy
  // turns even a clean import into a failed one.
  if (toOutput && (status == kImportClean || status == kImportWithMessages) &&
      !copyToStream(request.dxf, drawingOutput)) {
    errors << "the drawing could not be written whole to standard output\n";
    status = kImportFailed;
  }
  // Comes after the copy, because the drawing for standard output lies in this folder.
  removeScratch();
  return status;
}

} // namespace

int runConverter(const std::vector<std::string>& arguments, const ConverterProgram& program,
                 std::ostream* progressTerminal, std::ostream& transcript, std::ostream& drawingOutput,
                 std::ostream& errors) {
  std::string problem;
  std::optional<ConverterOptions> parsed = parseConverterOptions(arguments, problem);
  if (!parsed) return usageError(problem, errors);
  ConverterOptions& options = *parsed;
  if (options.help) {
    writeConverterHelp(transcript);
    return kImportClean;
  }
  if (options.version) {
    transcript << program.name << " (stlin) " << program.version << '\n';
    return kImportClean;
  }
  // Filled in before the check, so that a default module is checked like a named one.
  if (options.module.empty()) options.module = ownModule();
  if (const std::string wrong = moduleProblem(options.module); !wrong.empty()) return usageError(wrong, errors);
  // From here on there is at least one model, and the shipped example counts as a single one.
  if (options.models.empty()) options.models.push_back(program.shippedExample);

  const bool several = options.models.size() > 1;
  // A folder is meant when nothing follows the last separator, as in "out/", or when the name is
  // that of an existing folder. A lone "-" is standard output, even if a folder has that name.
  const bool toFolder =
      !options.output.empty() && options.output != "-" &&
      (fs::fileNameStart(options.output) == options.output.size() || fs::kindOf(options.output) == fs::PathKind::folder);
  if (several && options.output == "-") return usageError("-o - takes one model", errors);
  if (several && !options.output.empty() && options.output != "-" && !toFolder) {
    return usageError("with several models, -o takes a folder (DIR/)", errors);
  }
  const bool readsInput = std::find(options.models.begin(), options.models.end(), kStandardInputModel) !=
                          options.models.end();
  // Standard input has no file name to derive a drawing's name from, so the output must be a file
  // or "-". Giving "-" twice counts as several models and is refused here too.
  if (readsInput && (several || options.output.empty() || toFolder)) {
    return usageError("the model - (standard input) is the only model, with -o naming its drawing (-o OUT.dxf "
                      "or -o -)",
                      errors);
  }
  if (const std::string wrong = layerProblem(options); !wrong.empty()) return usageError(wrong, errors);
  const std::vector<PlannedImport> imports =
      plannedImports(options.models, options.output, toFolder, options.picture);
  if (const std::string conflict = conflictOf(imports); !conflict.empty()) return usageError(conflict, errors);

  const std::string self = currentProgramFile();
  // The module is looked for beside the running program, not in the current folder.
  const std::string module = fs::inFolder(fs::folderOf(self), options.module + kModuleFileSuffix);
  if (!several) {
    return importHere(options, imports.front(), module, progressTerminal, transcript, drawingOutput, errors);
  }
  SideBySideRequest request{self, module, options.layerGiven, options.layer, options.quiet, options.jobs};
  // Zero jobs means that the number is chosen here. hardware_concurrency may itself return 0 when
  // it cannot tell, hence the minimum of one.
  if (request.jobs == 0) request.jobs = std::max(1u, std::thread::hardware_concurrency());
  return importSideBySide(request, imports, transcript, errors);
}

} // namespace standin
