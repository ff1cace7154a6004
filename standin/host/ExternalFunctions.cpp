// The host's table of external functions that modules define.
#include "standin/sdk/AcEd.h"

#include <map>
#include <string>

namespace {

// Keeps one process-wide table from function code to name and function. acedDefun makes the entry,
// acedRegFunc attaches a function to an existing one, and acedUndef removes it only when code and
// name both match.
struct ExternalFunction {
  std::basic_string<ACHAR> name;
  int (*function)() = nullptr;
};

std::map<int, ExternalFunction>& externalFunctions() {
  static std::map<int, ExternalFunction> functions;
  return functions;
}

} // namespace

int acedDefun(const ACHAR* name, int functionCode) {
  if (!name || !*name) return RTERROR;
  // Defining a code again replaces its name but keeps the function already attached.
  externalFunctions()[functionCode].name = name;
  return RTNORM;
}

int acedRegFunc(int (*function)(), int functionCode) {
  const auto found = externalFunctions().find(functionCode);
  if (found == externalFunctions().end()) return RTERROR;
  found->second.function = function;
  return RTNORM;
}

int acedUndef(const ACHAR* name, int functionCode) {
  const auto found = externalFunctions().find(functionCode);
  // The null check comes first because the string comparison needs a real name.
  if (!name || found == externalFunctions().end() || found->second.name != name) return RTERROR;
  externalFunctions().erase(found);
  return RTNORM;
}

int acedGetFunCode() {
  // This host has no interpreter that calls external functions.
  return RTERROR;
}
