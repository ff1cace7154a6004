// The converter's options, as ./run takes them and hands them on unchanged.
#include "ConverterOptions.h"

#include "ExitStatuses.h"

#include <charconv>

namespace standin {
namespace {

// "--name VALUE" or "--name=VALUE" at arguments[index]; the index moves past
// what was taken. Empty when the argument is another option.
std::optional<std::string> valueOf(const std::vector<std::string>& arguments, std::size_t& index,
                                   std::initializer_list<const char*> names, bool& missing) {
  // The reference stays on the option itself after index moves on, so the substr calls below still
  // cut the right argument.
  const std::string& argument = arguments[index];
  // A long name matches whole or followed by "=", a short one whole or with its value attached;
  // "--outputs" is neither and ends as an unknown option.
  for (const std::string name : names) {
    if (argument == name) {
      if (index + 1 >= arguments.size()) {
        // The index stays put here, so the caller can still name the option in its message.
        missing = true;
        return std::nullopt;
      }
      // The next argument is the value whatever it looks like: "-o -" gives "-", and "-o --png"
      // gives the output name "--png".
      index += 2;
      return arguments[index - 1];
    }
    if (name.starts_with("--") && argument.starts_with(name + "=")) {
      ++index;
      // "--layer=" gives an empty value, which counts as given, not as missing.
      return argument.substr(name.size() + 1);
    }
    // "-j4" gives "4" and "-oOUT.dxf" gives "OUT.dxf"; "-j=4" gives "=4", which jobCount refuses.
    if (!name.starts_with("--") && argument.size() > name.size() && argument.starts_with(name)) {
      ++index;
      return argument.substr(name.size());
    }
  }
  return std::nullopt;
}

// Takes the text only if it is digits to its end: from_chars reads no sign or space into an
// unsigned, reports a number too large, and stops at the "x" of "4x", short of the end. 0 is
// refused because in the options it means one job a processor.
std::optional<unsigned> jobCount(const std::string& text) {
  unsigned count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count == 0) return std::nullopt;
  return count;
}

} // namespace

// Goes through the arguments once, from left to right, and stops at the first problem. An option
// given again replaces its earlier value, while models add up in their order. The module name is
// taken as it is, unchecked.
std::optional<ConverterOptions> parseConverterOptions(const std::vector<std::string>& arguments,
                                                      std::string& problem) {
  ConverterOptions options;
  // The processor and the Windows flag are only checked against each other at the end; they are
  // not part of the result.
  std::string arch;
  bool windows = false;
  // The loop header moves nothing: valueOf moves the index by one or two, and the plain options
  // and models by one at the end of the body. A new branch must move it too, or the loop never
  // ends.
  for (std::size_t index = 0; index < arguments.size();) {
    const std::string& argument = arguments[index];
    bool missing = false;
    if (argument == "--") {
      // Everything after "--" is a model, even a name such as "--png"; the processor check below
      // still runs.
      options.models.insert(options.models.end(), arguments.begin() + static_cast<long>(index) + 1,
                            arguments.end());
      break;
    }
    if (auto value = valueOf(arguments, index, {"--module"}, missing)) {
      options.module = *value;
    } else if (auto layer = valueOf(arguments, index, {"--layer"}, missing)) {
      // Set even for an empty name, so "--layer=" can be told from no option at all.
      options.layerGiven = true;
      options.layer = *layer;
    } else if (auto output = valueOf(arguments, index, {"-o", "--output"}, missing)) {
      options.output = *output;
    } else if (auto jobs = valueOf(arguments, index, {"-j", "--jobs"}, missing)) {
      const std::optional<unsigned> count = jobCount(*jobs);
      if (!count) {
        problem = "-j takes a number of imports at once, 1 or more, not " + *jobs;
        return std::nullopt;
      }
      options.jobs = *count;
    } else if (auto processor = valueOf(arguments, index, {"--arch"}, missing)) {
      // "--arch=" leaves this empty, which the checks below treat as not given.
      arch = *processor;
    } else if (missing) {
      // Reached when one of the calls above found its option as the last argument. This test must
      // come before the plain options, where "--module" alone would be called unknown.
      problem = argument + (argument == "-o" || argument == "--output" ? " needs a file or folder name"
                            : argument == "-j" || argument == "--jobs" ? " needs a number"
                            : argument == "--arch"                     ? " needs x86_64 or i686"
                                                                       : " needs a name");
      return std::nullopt;
    } else {
      if (argument == "--png") options.picture = true;
      else if (argument == "-q" || argument == "--quiet") options.quiet = true;
      else if (argument == "--windows") windows = true;
      else if (argument == "-h" || argument == "--help") options.help = true;
      else if (argument == "--version") options.version = true;
      else if (argument.size() > 1 && argument.front() == '-') {
        problem = "unknown option " + argument;
        return std::nullopt;
      } else {
        options.models.push_back(argument);
      }
      ++index;
    }
    // Help and version end the parsing at once: "-h -j 0" gives the help, while "-j 0 -h" is
    // refused at the 0.
    if (options.help || options.version) return options;
  }
  // ./run's choice of the build: this program is the one it chose.
  if (!arch.empty() && arch != "x86_64" && arch != "i686") {
    problem = "unknown processor " + arch + " (x86_64 or i686)";
    return std::nullopt;
  }
  // Tested only after the loop, so that "--arch i686 --windows" is as good as the other order.
  if (!arch.empty() && !windows) {
    problem = "--arch is for --windows";
    return std::nullopt;
  }
  return options;
}

// The text is one raw string, which ends at the first closing parenthesis directly followed by a
// double quote. It breaks off after the exit status heading, and the table that follows is written
// from kConverterStatuses.
void writeConverterHelp(std::ostream& out) {
  out << R"(Usage: ./run [--windows [--arch x86_64|i686]] [--module Facetra2007|Quorvane2004] [--layer NAME]
             [-o OUT.dxf|-o DIR/|-o -] [--png] [-q] [-j N] [MODEL.stl...]

Builds what is missing, then imports each model with stlin into a new drawing
of the module's host (Facetra2007: the release-17 host, the default;
Quorvane2004: the release-16 host) and saves it as DXF: MODEL.dxf beside the
model (the name without its last extension: cube.stl and cube give cube.dxf),
OUT.dxf (one model), DIR/MODEL.dxf (several models), or on standard output
with -o - (one model; the transcript then goes to standard error). The model
- is read from standard input (-o then names the drawing). With no model it
imports the shipped example examples/sphere.stl.

  --module NAME   the module, and with it the host (also --module=NAME)
  --layer NAME    the reply at the layer prompt, as one reply whatever it
                  holds (also --layer=NAME); without it, or with an empty
                  name, Enter: stl_layer. The prompt ends a reply at a space:
                  a name with one is cut there, with a warning. A name that
                  the layer check refuses, or longer than the prompt's 132
                  characters, is refused before anything is imported
  -o, --output    where the drawing goes (see above)
  --png           also save the picture of the view, as MODEL.png beside the
                  drawing (beside the model with -o -)
  -q, --quiet     no transcript, no progress bar, no closing line; the
                  import's messages and warnings still go to standard error
  -j N            import up to N models at once, each in a host process of
                  its own (also --jobs=N); by default one a processor. A
                  host that has only the flush of its last file to the disk
                  left makes way for the next model: more than N hosts can
                  exist, N of them importing
  --windows       build the Windows programs and modules (in build-windows/)
                  and import with the Windows host under Wine
  --arch NAME     with --windows, the processor: x86_64 (the default) or
                  i686, 32-bit Windows (in build-windows-i686/; the modules
                  need SSE2)
  --version       the version
  -h, --help      this text

The build goes to build/, with --windows to build-windows/ or
build-windows-i686/ (or to the folder STLIN_BUILD_DIR names).

The model's path, the layer name and the output path are handed to the host
as data, never as commands. Every file is written whole or not at all; an
output that is not a regular file, or that is a model given, is refused, and
so are two models that would be saved in one file and a picture that would
replace its drawing, before anything is imported. The import's messages are
also written to standard error, and after each model a closing line: what
was written, how many faces and messages; a model that gave no face is told
there too. With several models the closing lines and messages come out whole,
in the order the models were given.

Exit status, for each model:
)";
  writeStatusTable(out, kConverterStatuses);
  // Names the first three entries of the ranking, which must have at least that many; a fourth
  // would not be mentioned.
  out << "With several models the worst counts: " << kWorstStatusesFirst[0] << ", then "
      << kWorstStatusesFirst[1] << ", then " << kWorstStatusesFirst[2]
      << ". ./run also exits 1 when the build fails.\n";
}

} // namespace standin
