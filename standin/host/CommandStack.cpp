// Registration, removal and lookup of module commands.
#include "CommandStack.h"

#include "standin/sdk/FoldedName.h"

#include <algorithm>

namespace standin {
namespace {
// Keeps the registered commands in one vector, oldest first, and finds them by folded name
// comparison. A group and a global name together identify a command for adding and removing, while
// lookup goes by name alone across the groups. A null name matches nothing, so the removals and
// the lookup need no null check of their own.
bool sameName(const std::basic_string<ACHAR>& a, const ACHAR* b) {
  return b && FoldedNameEqual()(a, b);
}
} // namespace

Acad::ErrorStatus CommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                           const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                           AcRxFunctionPtr functionAddr, AcEdUIContext*, int,
                                           HINSTANCE hResourceHandle, AcEdCommand** cmdPtrRet) {
  // A null group is refused but an empty one is accepted; the global name must hold at least one
  // character.
  if (!cmdGroupName || !cmdGlobalName || !*cmdGlobalName || !functionAddr) {
    return Acad::eInvalidInput;
  }
  // Only the pair is unique: two groups may both register a command of the same global name, and
  // local names are not compared.
  for (const auto& each : commands_) {
    if (sameName(each->group(), cmdGroupName) && sameName(each->globalName(), cmdGlobalName)) {
      return Acad::eDuplicateKey;
    }
  }
  commands_.push_back(std::make_unique<RegisteredCommand>(
      cmdGroupName, cmdGlobalName, cmdLocalName, commandFlags, functionAddr, hResourceHandle));
  // The pointer stays good while the vector grows, since each command has its own allocation, and
  // ends when the command is removed.
  if (cmdPtrRet) *cmdPtrRet = commands_.back().get();
  return Acad::eOk;
}

Acad::ErrorStatus CommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) {
  const auto found = std::find_if(commands_.begin(), commands_.end(), [&](const auto& each) {
    return sameName(each->group(), cmdGroupName) && sameName(each->globalName(), cmdGlobalName);
  });
  if (found == commands_.end()) return Acad::eKeyNotFound;
  commands_.erase(found);
  return Acad::eOk;
}

Acad::ErrorStatus CommandStack::removeGroup(const ACHAR* groupName) {
  const auto removed = std::erase_if(
      commands_, [&](const auto& each) { return sameName(each->group(), groupName); });
  // The count of erased commands decides: a group without commands is an unknown group.
  return removed ? Acad::eOk : Acad::eKeyNotFound;
}

AcEdCommand* CommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag) {
  // Walked from the back, so of two commands that share a name the one added last is found.
  for (auto each = commands_.rbegin(); each != commands_.rend(); ++each) {
    const RegisteredCommand& command = **each;
    if (sameName(std::basic_string<ACHAR>(command.globalName()), cmdName) ||
        (!globalFlag && sameName(std::basic_string<ACHAR>(command.localName()), cmdName))) {
      return each->get();
    }
  }
  return nullptr;
}

} // namespace standin
