// The host's dynamic linker service: module loads on a module's request,
// and the lock and MDI-aware state of each application.
#pragma once

#include "standin/sdk/AcRx.h"

#include <set>
#include <string>

namespace standin {

class CommandLine;
class ModuleLoader;

class DynamicLinker : public AcRxDynamicLinker {
public:
  // Load failures that the module asks to see are shown on the command line.
  DynamicLinker(ModuleLoader& modules, CommandLine& commandLine)
      : modules_(modules), commandLine_(commandLine) {}

  // Relative names are looked for in the folders of the loaded modules.
  bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false) override;
  bool unloadModule(const ACHAR* fileName, bool asCmd = false) override;
  bool unlockApplication(void* appId) const override;
  bool registerAppMDIAware(void* appId) const override;

  bool isUnlocked(void* appId) const { return unlocked_.count(appId) != 0; }
  bool isMDIAware(void* appId) const { return mdiAware_.count(appId) != 0; }
  // Forgets an application that was unloaded.
  void forget(void* appId);

private:
  std::string resolve(const std::string& fileName) const;

  ModuleLoader& modules_;
  CommandLine& commandLine_;
  mutable std::set<void*> unlocked_;
  mutable std::set<void*> mdiAware_;
};

} // namespace standin
