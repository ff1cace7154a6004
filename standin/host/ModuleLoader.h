// Loads modules into the host and sends them the application messages.
#pragma once

#include "standin/sdk/AcRx.h"
#include "standin/win/DynamicLibrary.h"

#include <functional>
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
  // Sends a message to one loaded module and returns its answer.
  AcRx::AppRetCode send(const std::string& path, AcRx::AppMsgCode message);
  // The application handle the module's messages carry; null when not loaded.
  void* applicationId(const std::string& path) const;
  // The folders of the loaded modules, where modules they ask for are looked for.
  std::vector<std::string> folders() const;
  // Told each unloaded module's application handle, so that state kept by
  // handle can go with the module.
  void whenUnloaded(std::function<void(void* applicationId)> listener) {
    unloaded_ = std::move(listener);
  }

private:
  struct Module;
  void release(Module& module);
  Module* find(const std::string& path) const;
  std::vector<std::unique_ptr<Module>> modules_;
  std::function<void(void*)> unloaded_;
};

} // namespace standin
