// Where the converter saves each model's drawing and picture, and the
// plans that would lose a result or a model.
#pragma once

#include <string>
#include <vector>

namespace standin {

struct PlannedImport {
  std::string model;
  std::string dxf; // empty: onto standard output
  std::string png; // empty: no picture
};

// Each model's drawing beside it, named after its file without the last
// extension (a name that only starts with a dot keeps it); or as output, a
// file (one model) or, when toFolder, the folder the drawings go into; or
// with output "-" onto standard output. The picture is the drawing's name
// with .png in place of its extension (beside the model with "-").
std::vector<PlannedImport> plannedImports(const std::vector<std::string>& models, const std::string& output,
                                          bool toFolder, bool picture);

// Why the plan cannot be carried out without losing a result or a model,
// or empty: a name the system would take as another (FileNames.h), two
// files saved as one, a picture that is its drawing, an output that is a
// model given. The model "-" is standard input, no file.
std::string conflictOf(const std::vector<PlannedImport>& imports);

// The model that names standard input.
inline constexpr const char* kStandardInputModel = "-";

} // namespace standin
