// Options written as --name= with nothing after the sign.
#pragma once

#include <string>
#include <vector>

namespace standin {

// The arguments with each "--name=" before a lone "--" given as "--name" and
// an empty value: the option parser would take the next argument as its
// value instead.
std::vector<std::string> withEmptyValuesApart(const std::vector<std::string>& arguments);

} // namespace standin
