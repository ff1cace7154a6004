// Output names by the converter's rules, and the refusals that keep every
// result and every model.
#include "ImportPlan.h"

#include "standin/win/FileNames.h"
#include "standin/win/FileSystem.h"

#include <algorithm>
#include <map>

namespace standin {
namespace {

std::string folderPart(const std::string& path) { return path.substr(0, fs::fileNameStart(path)); }

std::string stemOf(const std::string& path) {
  std::string name = path.substr(fs::fileNameStart(path));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string inOutputFolder(const std::string& folder, const std::string& name) {
  return fs::fileNameStart(folder) == folder.size() ? folder + name : folder + "/" + name;
}

// Names of one file fall into one group; only names in one group are
// compared, so that a plan of many models costs one look-up a name. Letters
// are folded: a system may take two spellings for one file.
std::string groupOf(const std::string& path) {
  std::string key = fs::canonicalPath(fs::absolutePath(path));
  std::transform(key.begin(), key.end(), key.begin(),
                 [](char each) { return each >= 'A' && each <= 'Z' ? static_cast<char>(each - 'A' + 'a') : each; });
  return key;
}

// A name the system would read or write under another name: else another
// file would be read, or replaced.
std::string changedNameOf(const PlannedImport& planned) {
  struct Named {
    const std::string& name;
    const char* what;
    const char* done;
  };
  for (const Named& named : {Named{planned.model, "model", "read"}, Named{planned.dxf, "drawing", "saved"},
                             Named{planned.png, "picture", "saved"}}) {
    if (named.name.empty() || (&named.name == &planned.model && named.name == kStandardInputModel)) continue;
    const std::string change = fs::nameChangeOf(named.name);
    if (!change.empty()) {
      return "the " + std::string(named.what) + ' ' + named.name + " cannot be " + named.done +
             " by that name: " + change;
    }
  }
  return {};
}

struct Target {
  const std::string* path;
  std::size_t import;
};

} // namespace

std::vector<PlannedImport> plannedImports(const std::vector<std::string>& models, const std::string& output,
                                          bool toFolder, bool picture) {
  std::vector<PlannedImport> imports;
  for (const std::string& model : models) {
    PlannedImport planned{model, {}, {}};
    if (output == "-") {
      if (picture) planned.png = folderPart(model) + stemOf(model) + ".png";
    } else {
      if (output.empty()) planned.dxf = folderPart(model) + stemOf(model) + ".dxf";
      else if (toFolder) planned.dxf = inOutputFolder(output, stemOf(model) + ".dxf");
      else planned.dxf = output;
      if (picture) planned.png = folderPart(planned.dxf) + stemOf(planned.dxf) + ".png";
    }
    imports.push_back(std::move(planned));
  }
  return imports;
}

std::string conflictOf(const std::vector<PlannedImport>& imports) {
  for (const PlannedImport& planned : imports) {
    if (const std::string changed = changedNameOf(planned); !changed.empty()) return changed;
  }
  std::map<std::string, std::vector<std::size_t>> modelsByGroup;
  std::vector<std::size_t> allModels;
  for (std::size_t index = 0; index < imports.size(); ++index) {
    if (imports[index].model == kStandardInputModel) continue;
    modelsByGroup[groupOf(imports[index].model)].push_back(index);
    allModels.push_back(index);
  }
  std::map<std::string, std::vector<Target>> targetsByGroup;
  std::vector<Target> existing;
  for (std::size_t index = 0; index < imports.size(); ++index) {
    const PlannedImport& planned = imports[index];
    for (const std::string* target : {&planned.dxf, &planned.png}) {
      if (target->empty()) continue;
      const std::string group = groupOf(*target);
      std::vector<Target>& earlier = targetsByGroup[group];
      // A file that exists may be another's under a name that resolves
      // elsewhere (a link a system shows as a file): it meets every name.
      const bool exists = fs::kindOf(*target) != fs::PathKind::missing;
      std::vector<Target> others = earlier;
      if (exists) others.insert(others.end(), existing.begin(), existing.end());
      const std::vector<std::size_t>& models = exists ? allModels : modelsByGroup[group];
      for (const Target& other : others) {
        if (!fs::isSameTarget(*target, *other.path)) continue;
        if (other.import == index) {
          return "the picture " + planned.png + " and the drawing " + planned.dxf + " would be one file";
        }
        return imports[other.import].model + " and " + planned.model + " would both be saved as " + *target;
      }
      for (const std::size_t model : models) {
        if (!fs::isSameTarget(*target, imports[model].model)) continue;
        if (model == index) return "the output " + *target + " is the model " + planned.model + " itself";
        return "saving " + planned.model + " as " + *target + " would replace the model " + imports[model].model;
      }
      earlier.push_back({target, index});
      if (exists) existing.push_back({target, index});
    }
  }
  return {};
}

} // namespace standin
