// A stand-in host for one test: scripted replies, the transcript and the
// host's errors captured, and the drawing at hand.
#pragma once

#include "standin/host/Host.h"

#include <sstream>
#include <string>
#include <vector>

class ScriptedHost {
public:
  explicit ScriptedHost(std::vector<std::string> lines = {})
      : input_(std::move(lines)), host_(input_, transcript_, errors_) {}

  standin::Host& host() { return host_; }
  AcDbDatabase& database() { return host_.database(); }
  std::string transcript() const { return transcript_.str(); }
  std::string errors() const { return errors_.str(); }

private:
  standin::ScriptInput input_;
  std::ostringstream transcript_;
  std::ostringstream errors_;
  standin::Host host_;
};
