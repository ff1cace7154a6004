// The host's dictionaries: the system registry and the class dictionary.
#pragma once

#include "standin/sdk/AcRx.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin {

// A dictionary of named objects; owned entries are deleted with it.
class Dictionary : public AcRxDictionary {
public:
  ~Dictionary() override;
  AcRxObject* at(const ACHAR* key) const override;
  AcRxObject* atPut(const ACHAR* key, AcRxObject* object) override;
  AcRxObject* remove(const ACHAR* key) override;
  bool has(const ACHAR* key) const override;
  // Stores an object that the dictionary deletes when it ends.
  void adopt(const ACHAR* key, std::unique_ptr<AcRxObject> object);

private:
  std::unordered_map<std::basic_string<ACHAR>, AcRxObject*> entries_;
  std::vector<std::unique_ptr<AcRxObject>> owned_;
};

// Adds the host's own classes to a class dictionary, under their names.
void registerHostClasses(AcRxDictionary& classes);
// Adds a class under its name.
void registerClass(AcRxDictionary& classes, AcRxClass* aClass);

} // namespace standin
