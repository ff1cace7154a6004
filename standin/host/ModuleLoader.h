// Loads modules into the host and sends them the application messages.
#pragma once

#include "standin/sdk/AcRx.h"
#include "standin/win/DynamicLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace standin {

class ModuleLoader {
public:
  ModuleLoader();
  ModuleLoader(const ModuleLoader&) = delete;
  ModuleLoader& operator=(const ModuleLoader&) = delete;
  ~ModuleLoader();

  // Loads the module file, attaches it and sends it message 1. A module
  // built for another release of the host interfaces is refused. Loading a
  // loaded module again does nothing.
  bool load(const std::string& path, std::string& error);
  // Sends message 2, detaches the module and closes its file.
  bool unload(const std::string& path);
  // Unloads every module, the newest first.
  void unloadAll();
  bool isLoaded(const std::string& path) const;
  std::size_t loadedCount() const { return modules_.size(); }
  // Sends a message to every loaded module.
  void broadcast(AcRx::AppMsgCode message);

private:
  struct Module;
  void release(Module& module);
  std::vector<std::unique_ptr<Module>> modules_;
};

} // namespace standin
