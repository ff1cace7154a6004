// Loading a module file and finding its exported functions: one interface,
// each operating system's implementation behind it.
#pragma once

#include "WinTypes.h"

#include <string>

namespace standin {

// The ending of a module file's name on this system.
#ifdef _WIN32
inline constexpr const char* kModuleFileSuffix = ".dll";
#else
inline constexpr const char* kModuleFileSuffix = ".so";
#endif

class DynamicLibrary {
public:
  // Loads the file (a name in the program's own UTF-8, see TextEncoding.h);
  // on failure isLoaded() is false and error() says why.
  explicit DynamicLibrary(const std::string& path);
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  ~DynamicLibrary();

  bool isLoaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  void* symbol(const char* name) const;
  // The handle that the module sees as its instance handle.
  HINSTANCE instance() const { return static_cast<HINSTANCE>(handle_); }
  void close();

private:
  void* handle_ = nullptr;
  std::string error_;
};

} // namespace standin
