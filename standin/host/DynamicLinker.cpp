// Module loads requested by modules, and application state.
#include "DynamicLinker.h"

#include "CommandLine.h"
#include "HostText.h"
#include "ModuleLoader.h"
#include "standin/win/FileSystem.h"

namespace standin {

// Passes a module's load and unload requests to the module loader and keeps two sets of
// application ids. Both requests go through resolve, which takes the first loaded-module folder
// where the name exists, as a file or anything else, and returns a name found nowhere unchanged.
// Dropping an id from both sets keeps a later application at the same address from inheriting its
// state.
std::string DynamicLinker::resolve(const std::string& fileName) const {
  if (fs::isAbsolutePath(fileName)) return fileName;
  for (const std::string& folder : modules_.folders()) {
    const std::string candidate = fs::inFolder(folder, fileName);
    if (fs::kindOf(candidate) != fs::PathKind::missing) return candidate;
  }
  return fileName;
}

bool DynamicLinker::loadModule(const ACHAR* fileName, bool printit, bool) {
  if (!fileName) return false;
  std::string error;
  const bool loaded = modules_.load(resolve(fileNameToTerminalText(fileName)), error);
  if (!loaded && printit) commandLine_.write(toHostText("\n" + error + "."));
  return loaded;
}

bool DynamicLinker::unloadModule(const ACHAR* fileName, bool) {
  return fileName && modules_.unload(resolve(fileNameToTerminalText(fileName)));
}

bool DynamicLinker::unlockApplication(void* appId) const {
  if (!appId) return false;
  // The set is mutable because this call is const; a repeated id changes nothing.
  unlocked_.insert(appId);
  return true;
}

bool DynamicLinker::registerAppMDIAware(void* appId) const {
  if (!appId) return false;
  mdiAware_.insert(appId);
  return true;
}

void DynamicLinker::forget(void* appId) {
  unlocked_.erase(appId);
  mdiAware_.erase(appId);
}

} // namespace standin
