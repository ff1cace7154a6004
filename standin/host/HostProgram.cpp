// The stand-in host program: loads modules, then runs a command-line
// session from standard input or a script file, or imports one model.
#include "Converter.h"
#include "EmptyOptionValues.h"
#include "ExitStatuses.h"
#include "Host.h"
#include "OneShotImport.h"
#include "StatusBar.h"
#include "TerminalStream.h"
#include "UserBreak.h"
#include "standin/win/ChildProcess.h"
#include "standin/win/ProgramEntry.h"
#include "standin/win/StopRequests.h"
#include "standin/win/Terminal.h"
#include "standin/win/FileSystem.h"
#include "standin/win/TextEncoding.h"
#include "standin/win/WriteSignals.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string statusTables() {
  std::ostringstream text;
  text << "Exit status of a session:\n";
  standin::writeStatusTable(text, standin::kSessionStatuses);
  text << "Exit status of a one-shot import and of the converter, for each model:\n";
  standin::writeStatusTable(text, standin::kConverterStatuses);
  return text.str();
}

std::string description() {
  const std::string release = std::to_string(standin::kHostRelease);
  return "The release-" + release + " stand-in CAD host.\n\n"
         "Loads the MODULE files given, then reads commands and replies from standard input\n"
         "(or the script file), one per line, like a CAD command line at its \"Command:\"\n"
         "prompt. Everything the command line shows is written to standard output; errors\n"
         "of the host itself go to standard error.\n\n"
         "Commands: those the modules register (for example stlin), and the host's own:\n"
         "  ZOOM     asks for an option (Enter or Extents): zooms to the drawing's extents\n"
         "  DXFOUT   asks for a file name and saves the drawing there as DXF\n"
         "  PNGOUT   asks for a file name and saves the picture of the current view there\n"
         "           as PNG (south-east isometric, shaded faces in their layers' colours);\n"
         "           --png FILE does the same when the session ends\n"
         "  QUIT     ends the session (so does the end of the input)\n"
         "  APPLOAD  asks for a module file name and loads that module\n"
         "  APPUNLOAD asks for a module file name and unloads that module (its commands\n"
         "           are gone until it is loaded again)\n\n"
         "Replies: a line is one reply (at most 65536 bytes, no NUL byte); an empty line is\n"
         "Enter; a line holding only the Esc character or the word *Cancel* is Esc. A file\n"
         "dialog takes a path (relative to the current folder) of a file or folder, or Enter\n"
         "or Esc to cancel. Ctrl-C breaks off a running import (it keeps the faces read so\n"
         "far) and at a prompt acts as Esc, also in the middle of a line of any length (what\n"
         "was read of it is dropped; the input goes on after it).\n\n"
         "One-shot import: --import MODEL --dxf OUT.dxf [--layer NAME] [--png OUT.png] runs\n"
         "stlin once, with NAME (or Enter) at the layer prompt and MODEL in the file dialog,\n"
         "each as one reply whatever it holds (*Cancel* and Esc too), then saves; no input\n"
         "is read. The module's messages are also written to standard error, one a line,\n"
         "and a closing line says what was written, how many faces and messages, unless\n"
         "--quiet; a layer name cut at a space and a model that gave no face are told there\n"
         "too. --layer= or --layer \"\" is Enter: the default layer.\n\n"
         "Every file is written whole or not at all: to a new temporary file beside the\n"
         "target, renamed over it when complete; a target that is not a regular file is\n"
         "refused and left alone.\n\n"
         "Converter: " + std::string(standin::kConverterMode) +
         " [OPTIONS] [MODEL...] is what ./run hands its arguments to (see " +
         std::string(standin::kConverterMode) + " --help).\n\n" + statusTables();
}

// The example beside the program, as a release holds it, or beside its
// build folder, as a checkout does.
std::string shippedExample() {
  const std::string folder = standin::fs::folderOf(standin::currentProgramFile());
  const std::string inRelease = standin::fs::inFolder(folder, "examples/sphere.stl");
  if (standin::fs::kindOf(inRelease) == standin::fs::PathKind::regularFile) return inRelease;
  return standin::fs::canonicalPath(standin::fs::inFolder(folder, "../examples/sphere.stl"));
}

// CLI11's own check reads a narrow name in the code page, not as the
// program's text.
std::string existingFileProblem(const std::string& name) {
  switch (standin::fs::kindOf(name)) {
  case standin::fs::PathKind::missing:
    return "File does not exist: " + name;
  case standin::fs::PathKind::folder:
    return "File is actually a directory: " + name;
  default:
    return {};
  }
}

int run(std::vector<std::string> arguments) {
  // Its own handling from the start, whatever it inherited (a shell's "&"
  // starts a program with SIGINT ignored): a request that comes before the
  // import is under way still stops it. A session turns Ctrl-C into its
  // user break below.
  standin::catchStopRequests(true);
  // Names and replies reach the terminal with their control characters escaped.
  const bool errorsOnTerminal = standin::isTerminal(standin::StandardStream::error);
  standin::TerminalStream output(std::cout, standin::isTerminal(standin::StandardStream::output));
  standin::TerminalStream errors(std::cerr, errorsOnTerminal);
  std::ostream* const progressTerminal = errorsOnTerminal ? &std::cerr : nullptr;
  const std::string name = "cadhost-r" + std::to_string(standin::kHostRelease);
  if (!arguments.empty() && arguments.front() == standin::kConverterMode) {
    standin::useBinaryStandardStreams();
    standin::failWritesBeyondFileSizeLimit();
    // A converter: the drawing, not the transcript, is its work.
    standin::failWritesToClosedPipes();
    // The converter is what ./run runs, and tells its version as ./run.
    const standin::ConverterProgram program{"run", STLIN_VERSION, shippedExample()};
    return standin::runConverter({arguments.begin() + 1, arguments.end()}, program, progressTerminal, output,
                                 std::cout, errors);
  }
  CLI::App app(description(), name);
  app.set_version_flag("--version", name + " (stlin) " STLIN_VERSION);
  // A path such as /tmp/x is a file name, also where options may start with "/".
  app.allow_windows_style_options(false);
  std::vector<std::string> modules;
  std::string script;
  app.add_option("MODULE", modules, "module files to load, in order");
  auto* scriptOption =
      app.add_option("-s,--script", script, "read commands and replies from this file")
          ->check(CLI::Validator(existingFileProblem, "FILE"));
  std::string picture;
  app.add_option("--png", picture,
                 "save the picture of the view as PNG here (after the session or the import)")
      ->type_name("FILE");
  standin::OneShotImport request;
  auto* importOption =
      app.add_option("--import", request.model, "import this model once (see above)")
          ->type_name("MODEL")
          ->excludes(scriptOption);
  auto* dxfOption = app.add_option("--dxf", request.dxf, "with --import: save the drawing here")
                        ->type_name("OUT.dxf")
                        ->needs(importOption);
  importOption->needs(dxfOption);
  app.add_option("--layer", request.layer, "with --import: the reply at the layer prompt")
      ->type_name("NAME")
      ->needs(importOption);
  app.add_flag("-q,--quiet", request.quiet, "with --import: no progress bar and no closing line")
      ->needs(importOption);
  // How the converter passes a stop on to the imports it runs side by side,
  // and how each tells it that only its last flush is left.
  bool stoppedThroughInput = false;
  app.add_flag("--stopped-through-input", stoppedThroughInput)->group("")->needs(importOption);
  app.add_option("--dxf-shown-as", request.dxfShownAs,
                 "with --import: how the closing line names the drawing (default: its path)")
      ->type_name("TEXT")
      ->needs(importOption);
  try {
    // CLI11 takes the arguments last first.
    arguments = standin::withEmptyValuesApart(arguments);
    std::reverse(arguments.begin(), arguments.end());
    app.parse(arguments);
  } catch (const CLI::ParseError& error) {
    const int shown = app.exit(error, output, errors);
    return shown == 0 ? 0 : standin::kImportUsageError;
  }
  standin::useBinaryStandardStreams();
  standin::failWritesBeyondFileSizeLimit();

  if (app.count("--import") > 0) {
    request.layerGiven = app.count("--layer") > 0;
    request.png = picture;
    // A converter: the drawing, not the transcript, is its work.
    if (stoppedThroughInput) standin::catchStopRequestsFromInput();
    request.handsOn = stoppedThroughInput;
    standin::failWritesToClosedPipes();
    return standin::runOneShotImport(request, modules, progressTerminal, output, errors);
  }

  std::ifstream scriptFile;
  const bool fromScript = !script.empty();
  if (fromScript) {
    scriptFile.open(standin::programFileName(script), std::ios::binary);
    // Never the standard input in its place.
    if (!scriptFile.is_open()) {
      errors << "cannot read the script " << script << '\n';
      return 1;
    }
  }
  std::istream& source = fromScript ? scriptFile : std::cin;
  standin::StreamInput input(source, !fromScript && standin::isTerminal(standin::StandardStream::input));

  standin::Host host(input, output, errors);
  host.statusBar().setTerminal(progressTerminal);
  standin::catchInterrupts();
  standin::catchStopRequests(false);
  if (!host.loadModules(modules)) return 1;
  const bool ranAll = host.runSession(!input.isInteractive());
  if (const standin::StopSignal signal = standin::stopRequested();
      signal != standin::StopSignal::none) {
    errors << "stopped by " << standin::nameOf(signal) << '\n';
    return standin::stoppedStatus(signal);
  }
  std::string error;
  if (!picture.empty() && !host.savePng(picture, error)) host.reportHostError(error);
  return ranAll && !host.hadHostError() ? 0 : 1;
}

} // namespace

int standin::programMain(std::vector<std::string> arguments) {
  try {
    return run(std::move(arguments));
  } catch (const std::bad_alloc&) {
    std::cerr << "out of memory: the host cannot go on\n";
    return 1;
  }
}
