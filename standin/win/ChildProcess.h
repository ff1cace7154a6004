// Running another program and waiting for it, without a shell in between:
// the arguments reach it as they are.
#pragma once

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

} // namespace standin
