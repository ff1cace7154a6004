// Runs of entity ids: appending, indexing and walking them.
#include "AcDbEntityIds.h"
#include "AcDbInternals.h"

#include <algorithm>

void AcDbEntityIds::startRun(AcDbObjectId id) {
  // size_ still excludes this id, so it is the new run's start; it grows only once push_back has
  // succeeded.
  runs_.push_back({id.stub(), size_, 1});
  ++size_;
}

AcDbObjectId AcDbEntityIds::operator[](std::size_t index) const {
  // Needs index below size(). With runs starting at 0, 5 and 9, index 5 finds the run at 9, and
  // the one before it holds the id.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                      [](std::size_t wanted, const Run& run) { return wanted < run.start; });
  const Run& run = *(after - 1);
  return AcDbObjectId(run.first + (index - run.start));
}

AcDbObjectId AcDbEntityIds::const_iterator::operator*() const {
  return AcDbObjectId(ids_->runs_[run_].first + offset_);
}

AcDbEntityIds::const_iterator& AcDbEntityIds::const_iterator::operator++() {
  if (++offset_ == ids_->runs_[run_].count) {
    ++run_;
    // After the last run, the zero offset makes this equal to end().
    offset_ = 0;
  }
  return *this;
}
