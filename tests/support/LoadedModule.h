// The built module loaded into a stand-in host for a test, as the host
// program loads it, and what the frame tests look up in that host.
#pragma once

#include "ScriptedHost.h"

#include "seam/HostSdk.h"
#include "standin/host/CommandStack.h"
#include "standin/host/ModuleLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

inline std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

inline standin::RegisteredCommand* stlin(standin::Host& host) {
  return static_cast<standin::RegisteredCommand*>(
      host.commandStack().lookupCmd(ACRX_T("stlin"), true));
}

inline AcRxDictionary& classDictionary(standin::Host& host) {
  return *AcRxDictionary::cast(host.registry().at(ACRX_T("ClassDictionary")));
}

// A host with the module loaded, as the host program loads it.
struct LoadedModule {
  explicit LoadedModule(std::vector<std::string> replies = {}, const std::string& file = MODULE_FILE)
      : session(std::move(replies)), path(file) {
    load();
  }
  void load() { EXPECT_TRUE(host().modules().load(path, error)) << error; }
  standin::Host& host() { return session.host(); }

  ScriptedHost session;
  std::string path;
  std::string error;
};
