// The allocation of database objects: slabs carved into objects of a few
// sizes, one free list per size, and no header per object.
#include "AcDb.h"
#include "AcDbTestHooks.h"
#include "HugePageSlab.h"

#include <array>
#include <new>
#include <type_traits>

namespace {

// The address sanitizer checks each object on the global heap: GCC says it
// is on with __SANITIZE_ADDRESS__, Clang (the fuzz build) with __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STANDIN_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(STANDIN_ADDRESS_SANITIZER)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Database objects are made and deleted on the host's command thread only,
// so the pool takes no lock. A drawing holds millions of faces of one size.
class ObjectPool {
public:
  static constexpr std::size_t kGranule = alignof(std::max_align_t);
  static constexpr std::size_t kLargest = 512;

  static bool serves(std::size_t size) { return kPooled && size <= kLargest; }

  void* allocate(std::size_t size) {
    const std::size_t index = classOf(size);
    if (FreeObject* reused = free_[index]) {
      free_[index] = reused->next;
      return reused;
    }
    const std::size_t bytes = index * kGranule;
    if (static_cast<std::size_t>(slabEnd_ - slabNext_) < bytes) {
      // The rest of the old slab is left unused; slabs live as long as the process.
      slabNext_ = static_cast<char*>(
          standin::allocateSlab(slabNext_ ? standin::SlabPages::huge : standin::SlabPages::small));
      slabEnd_ = slabNext_ + standin::kSlabBytes;
    }
    void* object = slabNext_;
    slabNext_ += bytes;
    return object;
  }

  void release(void* object, std::size_t size) {
    const std::size_t index = classOf(size);
    free_[index] = new (object) FreeObject{free_[index]};
  }

private:
  struct FreeObject {
    FreeObject* next;
  };
  static std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

  std::array<FreeObject*, kLargest / kGranule + 1> free_{};
  char* slabNext_ = nullptr;
  char* slabEnd_ = nullptr;
};

// Constant-initialised and trivially destroyed, so that no call asks whether
// it was made and objects may outlive every other static.
constinit ObjectPool pool;
static_assert(std::is_trivially_destructible_v<ObjectPool>);

std::size_t liveObjects = 0;

} // namespace

std::size_t standin::liveObjectCount() { return liveObjects; }

void* AcHeapOperators::operator new(std::size_t size) {
  if (standin::refusalOf(standin::RefusableCall::allocate) != Acad::eOk) throw std::bad_alloc();
  void* object = ObjectPool::serves(size) ? pool.allocate(size) : ::operator new(size);
  ++liveObjects;
  return object;
}

void AcHeapOperators::operator delete(void* pointer, std::size_t size) {
  if (!pointer) return;
  --liveObjects;
  if (ObjectPool::serves(size)) {
    pool.release(pointer, size);
  } else {
    ::operator delete(pointer);
  }
}

void* AcHeapOperators::operator new[](std::size_t size) { return ::operator new[](size); }

void AcHeapOperators::operator delete[](void* pointer) { ::operator delete[](pointer); }
