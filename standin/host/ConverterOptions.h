// The converter's command line: what ./run hands on, parsed once.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace standin {

struct ConverterOptions {
  std::string module;     // empty: this host's own
  bool layerGiven = false; // else Enter at the layer prompt
  std::string layer;
  std::string output; // empty: beside each model; "-": standard output
  bool picture = false;
  bool quiet = false;
  unsigned jobs = 0; // 0: one a processor
  std::vector<std::string> models;
  bool help = false;
  bool version = false;
};

// The options, or empty with the reason in problem.
std::optional<ConverterOptions> parseConverterOptions(const std::vector<std::string>& arguments,
                                                      std::string& problem);

// The converter's --help.
void writeConverterHelp(std::ostream& out);

} // namespace standin
