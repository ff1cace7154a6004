// Running a program: the environment it gets, and the choice of the
// operating system's way of starting it.
#include "ChildProcess.h"

#include <utility>

namespace standin {
namespace {

// The entries of environment, each NAME=value, with those of extra in place
// of the ones of their names.
template <class Text>
std::vector<Text> withEntries(std::vector<Text> environment, const std::vector<Text>& extra) {
  for (const Text& entry : extra) {
    const Text name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(environment, [&](const Text& each) { return each.compare(0, name.size(), name) == 0; });
    environment.push_back(entry);
  }
  return environment;
}

} // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, kNone)), input_(std::exchange(other.input_, kNone)),
      stopAsked_(other.stopAsked_), error_(std::move(other.error_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    release();
    process_ = std::exchange(other.process_, kNone);
    input_ = std::exchange(other.input_, kNone);
    stopAsked_ = other.stopAsked_;
    error_ = std::move(other.error_);
  }
  return *this;
}

ChildProcess::~ChildProcess() { release(); }

} // namespace standin

#ifdef _WIN32
#include "Windows/ChildProcess.inc"
#else
#include "Unix/ChildProcess.inc"
#endif
