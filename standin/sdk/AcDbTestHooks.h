// The stand-in database's hooks for tests of every error path: a call the
// host refuses on request (RefusedCalls, in the testing library only), and
// the count of database objects alive.
#pragma once

#ifndef STANDIN_SDK_INTERNALS
#error "The stand-in's test hooks are not part of the host SDK."
#endif

#include "AcadErrorStatus.h"

#include <cstddef>
#include <new>

namespace standin {

// The database calls a test can have refused: a symbol table's add, a block
// record's appendAcDbEntity, an entity's setLayer by name, an open of any
// object (tables and records included), and the allocation of a new object,
// which can only be refused by throwing std::bad_alloc.
enum class RefusableCall { add, appendAcDbEntity, setLayer, open, allocate };

// While it lives, the calls of one kind after the first `passing` ones fail
// with the status, `count` of them, and do nothing else. Only the testing
// library has it.
class RefusedCalls {
public:
  RefusedCalls(RefusableCall call, Acad::ErrorStatus status, int passing = 0, int count = 1);
  // The same calls throw the exception instead, as calls do that find no memory.
  RefusedCalls(RefusableCall call, const std::bad_alloc&, int passing = 0, int count = 1);
  RefusedCalls(const RefusedCalls&) = delete;
  RefusedCalls& operator=(const RefusedCalls&) = delete;
  ~RefusedCalls();

  // How many calls have been refused so far.
  int refusedCount() const;

private:
  RefusableCall call_;
};

// The source of the refusals a test plans: the status to fail the call
// with, or eOk. What ships has none.
using RefusalSource = Acad::ErrorStatus (*)(RefusableCall call);
void setRefusalSource(RefusalSource source);

namespace detail {
extern RefusalSource refusalSource;
} // namespace detail

// Called at the start of each refusable call: the status to fail with, or
// eOk to go on; or it throws. Inline, as every face passes here several times.
inline Acad::ErrorStatus refusalOf(RefusableCall call) {
  return detail::refusalSource ? detail::refusalSource(call) : Acad::eOk;
}

// Database objects made and not yet deleted, resident or not.
std::size_t liveObjectCount();

} // namespace standin
