// Module loads requested by modules, and application state.
#include "DynamicLinker.h"

#include "CommandLine.h"
#include "HostText.h"
#include "ModuleLoader.h"
#include "standin/win/TextEncoding.h"

#include <filesystem>

namespace standin {

std::string DynamicLinker::resolve(const std::string& fileName) const {
  const std::filesystem::path name = programFileName(fileName);
  if (name.is_absolute()) return fileName;
  for (const std::string& folder : modules_.folders()) {
    const auto candidate = programFileName(folder) / name;
    std::error_code unreadable;
    if (std::filesystem::exists(candidate, unreadable)) return programFileNameText(candidate);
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
