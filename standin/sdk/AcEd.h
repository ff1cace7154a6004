// The host's command line and command stack.
#pragma once

#include "AcRx.h"

#include <cstddef>

// Result and type codes of the command line.
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)

// The longest reply the command line returns, without its terminating NUL.
#define ACED_MAX_REPLY_LENGTH 132

// Prompts and reads one reply into result, which holds at least
// ACED_MAX_REPLY_LENGTH + 1 characters. cronly 0: a space ends the reply.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t bufLen);
// Runs a host command; the arguments are type code and value pairs ending in RTNONE.
int acedCommand(int rtype, ...);
// Writes formatted text to the command line.
int acutPrintf(const ACHAR* format, ...);

// The status bar's progress meter: a label and a range, then positions in
// it; the status bar shows its usual contents again once restored.
int acedSetStatusBarProgressMeter(const ACHAR* pszLabel, int nMinPos, int nMaxPos);
int acedSetStatusBarProgressMeterPos(int nPos);
void acedRestoreStatusBar();
// 1 when the user asked to break off the running command (and takes the
// request), 0 otherwise.
int acedUsrBrk();

typedef void (*AcRxFunctionPtr)();

class AcEdUIContext;
class AcEdCommand;

class AcEdCommandStack : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);
  virtual Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                       const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                       AcRxFunctionPtr functionAddr,
                                       AcEdUIContext* UIContext = nullptr, int fcode = -1,
                                       HINSTANCE hResourceHandle = nullptr,
                                       AcEdCommand** cmdPtrRet = nullptr) = 0;
  virtual Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName) = 0;
  virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName) = 0;
  virtual AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag) = 0;
};

class AcEdCommand : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcEdCommand);
  virtual AcRxFunctionPtr functionAddr() const = 0;
  virtual Adesk::Int32 commandFlags() const = 0;
  virtual const ACHAR* globalName() const = 0;
  virtual const ACHAR* localName() const = 0;
  virtual HINSTANCE resourceHandle() const = 0;
};

#define acedRegCmds                                                                            \
  AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_T("ACAD_REGISTERED_COMMANDS")))
