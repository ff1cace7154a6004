// The refusals that tests ask for, one pending run per kind of call (in the
// testing library only).
#include "AcDbTestHooks.h"

#include <array>

namespace standin {
namespace {

struct Refusal {
  Acad::ErrorStatus status = Acad::eOk;
  int passing = 0;
  int count = 0;
  int refused = 0; // calls refused so far
  bool outOfMemory = false;
};

// Tests run on the host's command thread, as the database does: no lock.
std::array<Refusal, 5> refusals;

Refusal& refusalFor(RefusableCall call) { return refusals[static_cast<std::size_t>(call)]; }

int kindsRefused = 0; // kinds of call with a refusal pending

Acad::ErrorStatus takeRefusal(RefusableCall call);

// Sets the kind's refusal, keeping the count of kinds with one pending: the
// calls consult the table only while there is one.
void setRefusal(RefusableCall call, const Refusal& refusal) {
  Refusal& pending = refusalFor(call);
  kindsRefused += (refusal.count > 0) - (pending.count > 0);
  pending = refusal;
  setRefusalSource(kindsRefused > 0 ? takeRefusal : nullptr);
}

Acad::ErrorStatus takeRefusal(RefusableCall call) {
  Refusal refusal = refusalFor(call);
  if (refusal.count == 0) return Acad::eOk;
  Acad::ErrorStatus status = Acad::eOk;
  if (refusal.passing > 0) {
    --refusal.passing;
  } else {
    --refusal.count;
    ++refusal.refused;
    status = refusal.status;
  }
  setRefusal(call, refusal);
  if (status != Acad::eOk && refusal.outOfMemory) throw std::bad_alloc();
  return status;
}

} // namespace

RefusedCalls::RefusedCalls(RefusableCall call, Acad::ErrorStatus status, int passing, int count)
    : call_(call) {
  setRefusal(call, Refusal{status, passing, count});
}

RefusedCalls::RefusedCalls(RefusableCall call, const std::bad_alloc&, int passing, int count)
    : call_(call) {
  // Any status but eOk marks a call refused.
  setRefusal(call, Refusal{Acad::eInvalidInput, passing, count, 0, true});
}

RefusedCalls::~RefusedCalls() { setRefusal(call_, Refusal{}); }

int RefusedCalls::refusedCount() const { return refusalFor(call_).refused; }

} // namespace standin
