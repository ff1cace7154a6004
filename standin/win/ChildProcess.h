// Running another program and waiting for it, without a shell in between:
// the arguments reach it as they are.
#pragma once

#include "StopRequests.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// A program started to run beside this one: its standard output and errors
// go to files (an empty name discards them), and its standard input is a
// line from this process through which askToStop passes a stop on (the
// program reads it with catchStopRequestsFromInput) and, on POSIX systems,
// back through which the program hands on (HandOn.h). The input also ends
// when this process ends, however it ends. Several threads may start
// children at once: none inherits another's input or files.
class ChildProcess {
public:
  ChildProcess() = default;
  ChildProcess(const std::vector<std::string>& arguments, const std::string& outputFile,
               const std::string& errorFile);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ~ChildProcess();

  // False when it could not be started; error() then says why.
  bool isStarted() const { return process_ != kNone; }
  const std::string& error() const { return error_; }
  // Passes the signal's number on through its input and ends the input;
  // once only. Safe beside a waitForHandOn on another thread.
  void askToStop(StopSignal signal);
  // Waits until it has only the flush of its last file left (it handed on:
  // true, and it goes on meanwhile) or has ended (false). wait() gives the
  // status in both cases.
  bool waitForHandOn();
  // Waits for it to end: its exit status, or 128 + the number of the signal
  // that ended it, as a shell reports it; -1 when that cannot be known.
  // Safe to call from another thread than askToStop's.
  int wait();

private:
  void release();

  // The process id or handle, and the write end of its input; both systems' "none" is -1.
  static constexpr std::intptr_t kNone = -1;
  std::intptr_t process_ = kNone;
  std::intptr_t input_ = kNone;
  // Windows: the event by which it hands on (POSIX systems: through the input).
  std::intptr_t handOn_ = kNone;
  bool stopAsked_ = false;
  std::string error_;
};

// The file of the program this process runs, or empty when it cannot be had.
std::string currentProgramFile();

} // namespace standin
