// The host's own commands, each asking for what it needs at the command line.
#include "BuiltinCommands.h"

#include "CommandLine.h"
#include "Host.h"
#include "ModuleLoader.h"

namespace standin {
namespace {

// A file name typed at the prompt; false when the user gave none.
bool askFileName(Host& host, const ACHAR* prompt, std::string& path) {
  return host.commandLine().prompt(prompt, path) == CommandLine::Reply::normal && !path.empty();
}

} // namespace

void addBuiltinCommands(Host& host) {
  host.addBuiltinCommand("ZOOM", [&host] {
    std::string option;
    if (host.commandLine().prompt(ACRX_T("\nSpecify zoom option [All/Extents] <Extents>: "),
                                  option) != CommandLine::Reply::normal) {
      return;
    }
    const std::string upper = upperCase(option);
    if (upper.empty() || upper == "E" || upper == "EXTENTS" || upper == "A" || upper == "ALL") {
      host.zoomExtents();
    } else {
      host.commandLine().write(ACRX_T("\nInvalid option."));
    }
  });
  // A file that cannot be written, or a module that cannot be loaded or is
  // not loaded, is the host's error.
  host.addBuiltinCommand("DXFOUT", [&host] {
    std::string path, error;
    if (askFileName(host, ACRX_T("\nEnter the DXF file name: "), path) && !host.saveDxf(path, error)) {
      host.reportHostError(error);
    }
  });
  host.addBuiltinCommand("PNGOUT", [&host] {
    std::string path, error;
    if (askFileName(host, ACRX_T("\nEnter the PNG file name: "), path) && !host.savePng(path, error)) {
      host.reportHostError(error);
    }
  });
  host.addBuiltinCommand("APPLOAD", [&host] {
    std::string path, error;
    if (askFileName(host, ACRX_T("\nEnter the module file to load: "), path) &&
        !host.modules().load(path, error)) {
      host.reportHostError(error);
    }
  });
  host.addBuiltinCommand("APPUNLOAD", [&host] {
    std::string path;
    if (askFileName(host, ACRX_T("\nEnter the module file to unload: "), path) &&
        !host.modules().unload(path)) {
      host.reportHostError("module " + path + " is not loaded");
    }
  });
  host.addBuiltinCommand("QUIT", [&host] { host.requestQuit(); });
}

} // namespace standin
