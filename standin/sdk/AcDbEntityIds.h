// The ids of a block's entities in the order they were appended.
#pragma once

#include "AcDbObject.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// Kept as runs of ids whose stubs lie one after another, as those of
// entities appended one after another do: a drawing of millions of faces
// holds a few hundred runs instead of an id per face.
class AcDbEntityIds {
public:
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = AcDbObjectId;
    using difference_type = std::ptrdiff_t;
    using pointer = const AcDbObjectId*;
    using reference = AcDbObjectId;

    const_iterator() = default;
    AcDbObjectId operator*() const;
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const {
      return run_ == other.run_ && offset_ == other.offset_;
    }

  private:
    friend class AcDbEntityIds;
    const_iterator(const AcDbEntityIds* ids, std::size_t run) : ids_(ids), run_(run) {}
    const AcDbEntityIds* ids_ = nullptr;
    std::size_t run_ = 0;
    std::size_t offset_ = 0;
  };

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  AcDbObjectId operator[](std::size_t index) const;
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, runs_.size()); }
  // Room for one more id: the push_back after it cannot fail.
  void reserveOne() {
    if (runs_.size() == runs_.capacity()) runs_.reserve(2 * runs_.size() + 1);
  }
  // Inline, as every appended face comes here: it mostly lengthens the last run.
  void push_back(AcDbObjectId id) {
    if (!runs_.empty() && runs_.back().follows(id.stub())) {
      ++runs_.back().count;
      ++size_;
    } else {
      startRun(id);
    }
  }

private:
  void startRun(AcDbObjectId id);
  struct Run {
    AcDbStub* first;
    std::size_t start; // the index of its first id in the list
    std::size_t count;
    // Whether the stub lies right after the run's last; each stub is a pointer.
    bool follows(const AcDbStub* stub) const {
      return reinterpret_cast<std::uintptr_t>(first) + count * sizeof(std::uintptr_t) ==
             reinterpret_cast<std::uintptr_t>(stub);
    }
  };
  std::vector<Run> runs_;
  std::size_t size_ = 0;
};
