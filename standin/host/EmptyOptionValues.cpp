// Splitting "--name=" into the option and its empty value.
#include "EmptyOptionValues.h"

namespace standin {

// Copies the arguments in order, splitting an option whose first equals sign is its last
// character: "--layer=" becomes "--layer" and "", while "--a=b=" stays whole.
std::vector<std::string> withEmptyValuesApart(const std::vector<std::string>& arguments) {
  std::vector<std::string> apart;
  apart.reserve(arguments.size());
  bool options = true;
  for (const std::string& argument : arguments) {
    if (argument == "--") options = false;
    // The size test leaves "--=", which has no name, as it is.
    const bool emptyValue = options && argument.size() > 3 && argument.starts_with("--") &&
                            argument.find('=') == argument.size() - 1;
    if (!emptyValue) {
      apart.push_back(argument);
      continue;
    }
    apart.push_back(argument.substr(0, argument.size() - 1));
    apart.emplace_back();
  }
  return apart;
}

} // namespace standin
