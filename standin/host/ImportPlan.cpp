// Output names by the converter's rules, and the refusals that keep every
// result and every model.
#include "ImportPlan.h"

#include "standin/win/FileNames.h"
#include "standin/win/FileSystem.h"

#include <algorithm>
#include <map>
#include <optional>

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
// compared, so that a plan of many models costs one look-up a name. A
// folder is resolved once for all the names in it; a link as a name's last
// part is found by the file's identity instead. Letters are folded: a
// system may take two spellings for one file.
class Groups {
public:
  std::string of(const std::string& path) {
    const std::string full = fs::absolutePath(path);
    const std::size_t start = fs::fileNameStart(full);
    const std::string name = full.substr(start);
    std::string key;
    if (name.empty() || name == "." || name == "..") {
      key = fs::canonicalPath(full);
    } else {
      const auto [folder, isNew] = resolvedFolders_.try_emplace(full.substr(0, start));
      if (isNew) folder->second = fs::canonicalPath(folder->first);
      key = inOutputFolder(folder->second, name);
    }
    std::transform(key.begin(), key.end(), key.begin(), [](char each) {
      return each >= 'A' && each <= 'Z' ? static_cast<char>(each - 'A' + 'a') : each;
    });
    return key;
  }

private:
  std::map<std::string, std::string> resolvedFolders_;
};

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
  Groups groups;
  std::map<std::string, std::vector<std::size_t>> modelsByGroup;
  // A file that exists may be another's under a name that resolves
  // elsewhere (a link, another mount of its folder): it meets every name of
  // that file, found by what the system tells the file by.
  std::map<fs::FileIdentity, std::size_t> firstModelOf;
  for (std::size_t index = 0; index < imports.size(); ++index) {
    if (imports[index].model == kStandardInputModel) continue;
    modelsByGroup[groups.of(imports[index].model)].push_back(index);
    if (const std::optional<fs::FileIdentity> identity = fs::fileIdentityOf(imports[index].model))
      firstModelOf.try_emplace(*identity, index);
  }
  std::map<std::string, std::vector<Target>> targetsByGroup;
  std::map<fs::FileIdentity, Target> firstExistingTargetOf;
  for (std::size_t index = 0; index < imports.size(); ++index) {
    const PlannedImport& planned = imports[index];
    for (const std::string* target : {&planned.dxf, &planned.png}) {
      if (target->empty()) continue;
      const std::string group = groups.of(*target);
      std::vector<Target>& earlier = targetsByGroup[group];
      const std::optional<fs::FileIdentity> identity = fs::fileIdentityOf(*target);
      const auto sameName = std::find_if(earlier.begin(), earlier.end(), [&](const Target& other) {
        return fs::isSameTarget(*target, *other.path);
      });
      const auto sameFile =
          identity ? firstExistingTargetOf.find(*identity) : firstExistingTargetOf.end();
      const Target* other = sameName != earlier.end()                 ? &*sameName
                            : sameFile != firstExistingTargetOf.end() ? &sameFile->second
                                                                      : nullptr;
      if (other && other->import == index) {
        return "the picture " + planned.png + " and the drawing " + planned.dxf +
               " would be one file";
      }
      if (other) {
        return imports[other->import].model + " and " + planned.model + " would both be saved as " +
               *target;
      }
      // The first model given that is this file.
      const std::vector<std::size_t>& named = modelsByGroup[group];
      const auto modelByName = std::find_if(named.begin(), named.end(), [&](std::size_t each) {
        return fs::isSameTarget(*target, imports[each].model);
      });
      const auto modelByFile = identity ? firstModelOf.find(*identity) : firstModelOf.end();
      std::optional<std::size_t> model;
      if (modelByName != named.end()) model = *modelByName;
      if (modelByFile != firstModelOf.end() && (!model || modelByFile->second < *model))
        model = modelByFile->second;
      if (model == index)
        return "the output " + *target + " is the model " + planned.model + " itself";
      if (model) {
        return "saving " + planned.model + " as " + *target + " would replace the model " +
               imports[*model].model;
      }
      earlier.push_back({target, index});
      if (identity) firstExistingTargetOf.try_emplace(*identity, Target{target, index});
    }
  }
  return {};
}

} // namespace standin
