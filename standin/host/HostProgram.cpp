// The stand-in host program: loads modules, then runs a command-line
// session from standard input or a script file.
#include "Host.h"
#include "ModuleLoader.h"
#include "StatusBar.h"
#include "UserBreak.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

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
         "Replies: a line is one reply; an empty line is Enter; a line holding only the Esc\n"
         "character or the word *Cancel* is Esc. A file dialog takes a path (relative to the\n"
         "current folder), or Enter or Esc to cancel. Ctrl-C breaks off a running import\n"
         "(it keeps the faces read so far) and at a prompt acts as Esc.\n\n"
         "Exit status: 0 when the session ran; 1 when a module is missing or refused (for\n"
         "example one built for another release), a command in a script is unknown, or the\n"
         "drawing or its picture cannot be saved.\n";
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app(description(), "cadhost-r" + std::to_string(standin::kHostRelease));
  std::vector<std::string> modules;
  std::string script;
  app.add_option("MODULE", modules, "module files to load, in order");
  app.add_option("-s,--script", script, "read commands and replies from this file")
      ->check(CLI::ExistingFile);
  std::string picture;
  app.add_option("--png", picture, "after the session, save the picture of the view as PNG here")
      ->type_name("FILE");
  CLI11_PARSE(app, argc, argv);

  std::ifstream scriptFile;
  if (!script.empty()) scriptFile.open(script);
  const bool fromScript = scriptFile.is_open();
  std::istream& source = fromScript ? scriptFile : std::cin;
  standin::StreamInput input(source, !fromScript && ::isatty(STDIN_FILENO));

  standin::Host host(input, std::cout, std::cerr);
  host.statusBar().setTerminal(::isatty(STDERR_FILENO));
  standin::catchInterrupts();
  for (const std::string& module : modules) {
    std::string error;
    if (!host.modules().load(module, error)) {
      host.reportHostError(error);
      return 1;
    }
  }
  const bool ranAll = host.runSession(!input.isInteractive());
  std::string error;
  if (!picture.empty() && !host.savePng(picture, error)) host.reportHostError(error);
  return ranAll && !host.hadHostError() ? 0 : 1;
}
