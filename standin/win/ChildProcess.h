// Running another program and waiting for it, without a shell in between:
// the arguments reach it as they are.
#pragma once

#include "StopRequests.h"

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Runs arguments[0] with the other arguments, an empty standard input and
// its standard output discarded, in this process's environment with the
// NAME=value entries of extraEnvironment in place of those of their names.
// Returns its exit status, with what it wrote to standard error in errors;
// -1 when it could not run or did not exit. Arguments and entries are the
// program's own UTF-8 text, as TextEncoding.h describes.
int runProgram(const std::vector<std::string>& arguments, std::string& errors,
               const std::vector<std::string>& extraEnvironment = {});

// A program started to run beside this one: its standard output and errors
// go to files (an empty name discards them), and its standard input is a
// pipe from this process through which askToStop passes a stop on (the
// program reads it with catchStopRequestsFromInput). The input also ends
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
  // Writes the signal's number on its input and closes the input; once only.
  void askToStop(StopSignal signal);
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
  std::string error_;
};

// The file of the program this process runs, or empty when it cannot be had.
std::string currentProgramFile();

} // namespace standin
