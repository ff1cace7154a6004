// The one registered running host, and the services object that answers
// with its working database.
#include "RunningHost.h"

#include "AcDbDatabase.h"

namespace standin {
namespace {

RunningHost* registered = nullptr;

class PortServices final : public AcDbHostApplicationServices {
public:
  AcDbDatabase* workingDatabase() const override {
    return registered ? &registered->workingDatabase() : nullptr;
  }
};

PortServices services;

} // namespace

RunningHost* runningHost() { return registered; }

void registerRunningHost(RunningHost* host) {
  registered = host;
  s_pServices = host ? &services : nullptr;
}

} // namespace standin
