// Module loading: the version check, attach and detach, and the messages.
#include "ModuleLoader.h"

#include "Host.h"
#include "standin/win/FileSystem.h"
#include "standin/win/TextEncoding.h"

#include <algorithm>
#include <sstream>

namespace standin {

// Keeps the loaded modules in load order, each a heap object whose address doubles as the
// application handle passed with its messages. Loading checks the file, the two exported functions
// and the version before the module joins the list and gets its first message. Unloading takes it
// off the list first, then sends the last message, tells the listener and closes the library.
// Lookups compare canonical paths.
struct ModuleLoader::Module {
  std::string path;
  std::unique_ptr<DynamicLibrary> library;
  AcRxEntryPointFunction entryPoint = nullptr;
};

namespace {

std::string canonicalName(const std::string& path) { return fs::canonicalPath(path); }

// The release is the part of the version above the low 16 bits: 0x190002 gives "25".
std::string releaseOf(int apiVersion) {
  std::ostringstream text;
  text << (apiVersion >> 16);
  return text.str();
}

} // namespace

ModuleLoader::ModuleLoader() = default;

// Unloading runs in the destructor's body, while the list and the listener it uses still exist.
ModuleLoader::~ModuleLoader() { unloadAll(); }

bool ModuleLoader::load(const std::string& path, std::string& error) {
  const std::string name = canonicalName(path);
  // A module already loaded counts as success: it gets no second message and error stays
  // untouched.
  if (isLoaded(name)) return true;
  if (fs::kindOf(name) == fs::PathKind::missing) {
    error = "module " + path + " not found";
    return false;
  }
  // The system's loader waits for a pipe's writer: it is given regular files only.
  if (const fs::ReadHandle file(programFileName(name).c_str()); !file.isValid()) {
    error = "cannot load module " + path + ": " + file.reason();
    return false;
  }
  auto module = std::make_unique<Module>();
  module->path = name;
  module->library = std::make_unique<DynamicLibrary>(name);
  DynamicLibrary& library = *module->library;
  if (!library.isLoaded()) {
    error = "cannot load module " + path + ": " + library.error();
    return false;
  }
  const auto apiVersion =
      reinterpret_cast<AcRxGetApiVersionFunction>(library.symbol("acrxGetApiVersion"));
  module->entryPoint = reinterpret_cast<AcRxEntryPointFunction>(library.symbol("acrxEntryPoint"));
  if (!apiVersion || !module->entryPoint) {
    error = path + " is not a module of this host: it exports no acrxGetApiVersion and acrxEntryPoint";
    return false;
  }
  if (apiVersion() != kHostApiVersion) {
    error = path + " is built for release " + releaseOf(apiVersion()) +
            " of the host interfaces; this host is release " + releaseOf(kHostApiVersion);
    return false;
  }
  Module& loaded = *module;
  // Listed before its first message, so that the module can be found while it handles it. The
  // reference stays good if the list grows, since only the pointers move.
  modules_.push_back(std::move(module));
  loaded.entryPoint(AcRx::kInitAppMsg, &loaded);
  return true;
}

// The order matters: the entry point is code in the library, so its message must come before the
// close, and the listener still gets a handle to a living Module.
void ModuleLoader::release(Module& module) {
  module.entryPoint(AcRx::kUnloadAppMsg, &module);
  if (unloaded_) unloaded_(&module);
  module.library->close();
}

bool ModuleLoader::unload(const std::string& path) {
  const std::string name = canonicalName(path);
  const auto found = std::find_if(modules_.begin(), modules_.end(),
                                  [&](const auto& each) { return each->path == name; });
  if (found == modules_.end()) return false;
  // Ownership moves out before the erase, which keeps the Module alive until its release is done.
  std::unique_ptr<Module> module = std::move(*found);
  modules_.erase(found);
  release(*module);
  return true;
}

void ModuleLoader::unloadAll() {
  while (!modules_.empty()) {
    std::unique_ptr<Module> module = std::move(modules_.back());
    modules_.pop_back();
    release(*module);
  }
}

bool ModuleLoader::isLoaded(const std::string& path) const { return find(path) != nullptr; }

ModuleLoader::Module* ModuleLoader::find(const std::string& path) const {
  const std::string name = canonicalName(path);
  const auto found = std::find_if(modules_.begin(), modules_.end(),
                                  [&](const auto& each) { return each->path == name; });
  return found == modules_.end() ? nullptr : found->get();
}

AcRx::AppRetCode ModuleLoader::send(const std::string& path, AcRx::AppMsgCode message) {
  Module* module = find(path);
  // A module that is not loaded answers kRetError.
  return module ? module->entryPoint(message, module) : AcRx::kRetError;
}

void* ModuleLoader::applicationId(const std::string& path) const { return find(path); }

std::vector<std::string> ModuleLoader::folders() const {
  std::vector<std::string> folders;
  for (const auto& each : modules_) {
    const std::string folder = fs::folderOf(each->path);
    // Keeps the first of equal folders, in load order: modules in A, B and A give A, B.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  return folders;
}

} // namespace standin
