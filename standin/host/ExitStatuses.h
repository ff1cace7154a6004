// The host program's exit statuses, written once: --help prints them from
// here, the converter ranks by them, and the README's tables are held to them.
#pragma once

#include <array>
#include <iosfwd>
#include <span>

namespace standin {

struct ExitStatusMeaning {
  const char* statuses; // one status, or several that mean alike
  const char* when;
};

// The converter's, for each model (also the one-shot import's, --import).
inline constexpr std::array kConverterStatuses{
    ExitStatusMeaning{"0", "the import printed no message"},
    ExitStatusMeaning{"3", "it printed one (the faces read before it are kept and the drawing is saved); the "
                           "messages are also written to standard error, one a line"},
    ExitStatusMeaning{"1", "the model could not be imported or the drawing not saved (model missing or not a "
                           "readable regular file, its full path too long to open, module refused, save failed, "
                           "standard output closed before the drawing was written to it whole); standard error "
                           "says why"},
    ExitStatusMeaning{"2", "a usage error, before anything is imported: an unknown option, an option without its "
                           "value, a layer name that the layer check refuses or that is longer than the prompt's "
                           "132 characters, -o - or -o OUT.dxf with several models, the model - without -o "
                           "naming the drawing, two models saved as one file, an output that is a model given, "
                           "the picture and the drawing in one file, or on Windows a name that Windows would "
                           "read or write as another name, such as o.dxf., aux.stl or a.stl:s; standard error "
                           "says which"},
    ExitStatusMeaning{"130, 143, 129",
                      "Ctrl-C (SIGINT), termination (SIGTERM) or hang-up (SIGHUP) stopped the run, at any "
                      "moment: nothing more is saved, the old files stay as they were, no temporary file is "
                      "left, and standard error says what was not saved (stopped by SIGINT: OUT.dxf was not "
                      "saved); a host that a signal ends during the run stops the run too, with 128 + that "
                      "signal's number"},
};

// With several models the status is the worst of theirs, in this order.
inline constexpr std::array kWorstStatusesFirst{2, 1, 3, 0};

// A session's (commands from standard input or a script).
inline constexpr std::array kSessionStatuses{
    ExitStatusMeaning{"0", "it ran"},
    ExitStatusMeaning{"1", "a module is missing or refused, a command in a script is unknown, the drawing or "
                           "its picture cannot be saved, or the host has too little memory to start"},
    ExitStatusMeaning{"2", "a usage error"},
    ExitStatusMeaning{"143, 129", "termination (SIGTERM) or hang-up (SIGHUP) stopped it (Ctrl-C there only "
                                  "breaks the import off): the file being saved is dropped, the old one stays "
                                  "as it was"},
};

// The worse of two of the converter's statuses; a status of no rank (a
// stop, 128 + n) is worse than every ranked one.
int worseStatus(int first, int second);

// The table as --help shows it: each status, then what it means, wrapped.
void writeStatusTable(std::ostream& out, std::span<const ExitStatusMeaning> table);

} // namespace standin
