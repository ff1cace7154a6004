// The host's command stack: commands registered in groups by the modules.
#pragma once

#include "standin/sdk/AcEd.h"

#include <memory>
#include <string>
#include <vector>

namespace standin {

// Holds the commands that modules register, and answers for them through the SDK's two interfaces.
// A RegisteredCommand copies its names, so the caller's strings may go after registration, but it
// keeps the function pointer and resource handle as given. CommandStack owns the commands, and the
// pointers it hands out are borrowed until the command is removed.
class RegisteredCommand : public AcEdCommand {
public:
  // Group and global name must not be null, as a string cannot be built from a null pointer;
  // addCommand checks both first. A null local name falls back to the global one.
  RegisteredCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                    Adesk::Int32 flags, AcRxFunctionPtr function, HINSTANCE resource)
      : group_(group), globalName_(globalName), localName_(localName ? localName : globalName),
        flags_(flags), function_(function), resource_(resource) {}

  AcRxFunctionPtr functionAddr() const override { return function_; }
  Adesk::Int32 commandFlags() const override { return flags_; }
  // Points into the command's own string, so it is valid only as long as the command is.
  const ACHAR* globalName() const override { return globalName_.c_str(); }
  const ACHAR* localName() const override { return localName_.c_str(); }
  HINSTANCE resourceHandle() const override { return resource_; }
  const std::basic_string<ACHAR>& group() const { return group_; }

private:
  std::basic_string<ACHAR> group_;
  std::basic_string<ACHAR> globalName_;
  std::basic_string<ACHAR> localName_;
  Adesk::Int32 flags_;
  AcRxFunctionPtr function_;
  HINSTANCE resource_;
};

class CommandStack : public AcEdCommandStack {
public:
  // The UI context and fcode are part of the interface but have no effect here.
  Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                               AcRxFunctionPtr functionAddr, AcEdUIContext* UIContext = nullptr,
                               int fcode = -1, HINSTANCE hResourceHandle = nullptr,
                               AcEdCommand** cmdPtrRet = nullptr) override;
  Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) override;
  Acad::ErrorStatus removeGroup(const ACHAR* groupName) override;
  // By global or local name, case-insensitively; the newest group first.
  AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag) override;

  std::size_t commandCount() const { return commands_.size(); }

private:
  // Lookup relies on this order, and the separate allocations keep handed-out pointers valid when
  // the vector moves its elements.
  std::vector<std::unique_ptr<RegisteredCommand>> commands_; // in the order added
};

} // namespace standin
