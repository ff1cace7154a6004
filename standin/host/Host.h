// One running stand-in host: the drawing, the system registry with the
// command stack and the dynamic linker, the command line and the modules.
#pragma once

#include "CommandInput.h"
#include "standin/sdk/AcDb.h"
#include "standin/sdk/AcEd.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class CommandLine;
class CommandStack;
class ModuleLoader;
class Dictionary;
class DynamicLinker;
class DocumentManager;
class StatusBar;

// The release of the host interfaces that this build of the host provides.
constexpr int kHostRelease = STANDIN_RELEASE;
constexpr int kHostApiVersion = STANDIN_RELEASE << 16;

class Host {
public:
  // The host starts with a new drawing and becomes the current one; the
  // transcript receives everything the command line shows, errors the
  // host's own errors.
  Host(CommandInput& input, std::ostream& transcript, std::ostream& errors);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  // Unloads every module still loaded, then ends the drawing.
  ~Host();

  AcDbDatabase& database() { return *database_; }
  CommandLine& commandLine() { return *commandLine_; }
  CommandStack& commandStack() { return *commandStack_; }
  ModuleLoader& modules() { return *modules_; }
  DynamicLinker& dynamicLinker() { return *dynamicLinker_; }
  DocumentManager& documentManager() { return *documentManager_; }
  StatusBar& statusBar() { return *statusBar_; }
  AcRxDictionary& registry();

  // Loads the modules in order; at the first that fails, reports it as a
  // host error and returns false.
  bool loadModules(const std::vector<std::string>& paths);
  // Runs a command by its name as typed at the Command: prompt, a module's
  // or one of the host's own; false when there is no such command.
  bool runCommand(std::string_view name);
  // Reads commands from the input until it ends or QUIT; false when a
  // command was unknown and stopOnUnknown is set.
  bool runSession(bool stopOnUnknown);

  // Sets the view to the drawing's extents.
  void zoomExtents();
  // Writes the drawing as DXF; false with a reason when it cannot.
  bool saveDxf(const std::string& path, std::string& error);
  // Writes the picture of the current view as PNG; false with a reason when it cannot.
  bool savePng(const std::string& path, std::string& error);

  // Host commands that run inside the host itself (ZOOM, DXFOUT, PNGOUT,
  // QUIT, APPLOAD, APPUNLOAD).
  using BuiltinCommand = std::function<void()>;
  void addBuiltinCommand(const std::string& name, BuiltinCommand command);

  // How many times the view was zoomed to extents since the host started.
  int zoomCount() const { return zoomCount_; }
  // True once a QUIT command ran.
  void requestQuit() { quitRequested_ = true; }

  // An error of the host itself (not of a command): printed on stderr by
  // the host program, and making it exit non-zero.
  void reportHostError(const std::string& message);
  bool hadHostError() const { return hadHostError_; }

private:
  class SdkSide;
  std::unique_ptr<AcDbDatabase> database_;
  std::unique_ptr<SdkSide> sdkSide_;
  std::unique_ptr<CommandLine> commandLine_;
  std::unique_ptr<Dictionary> registry_;
  CommandStack* commandStack_ = nullptr;   // owned by the registry
  DynamicLinker* dynamicLinker_ = nullptr; // owned by the registry
  std::unique_ptr<DocumentManager> documentManager_; // outlives the modules
  std::unique_ptr<ModuleLoader> modules_;
  std::unique_ptr<StatusBar> statusBar_;
  std::map<std::string, BuiltinCommand> builtins_;
  int zoomCount_ = 0;
  bool quitRequested_ = false;
  bool hadHostError_ = false;
  std::ostream& errors_;
};

} // namespace standin
