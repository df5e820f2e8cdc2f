/*
 * Serves small blocks from free lists of the calling thread and falls back to the heap when a list
 * is empty. Sizes are rounded up to steps of 16 bytes, and each step has its own list. Allocate
 * takes the block released last; Release puts it back at the head, so both must work out the same
 * list from the same size.
 */
#include "patchdata/RecordPool.h"

#include <array>
#include <new>

namespace ps {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kLargestPooled = 4096;

// The link lies in the released block itself, so the lists need no memory of their own; the
// smallest block, 16 bytes, has room for it.
struct TFreeBlock {
  TFreeBlock* Next;
};

// Set when the thread's lists are gone: blocks given back later go to the heap.
thread_local bool tListsGone = false;

struct TFreeLists {
  std::array<TFreeBlock*, kLargestPooled / kGrain> Heads{};

  ~TFreeLists() {
    tListsGone = true;
    for (TFreeBlock* head : Heads)
      while (head != nullptr) {
        // The link must be read before the block that holds it is deleted.
        TFreeBlock* next = head->Next;
        ::operator delete(head);
        head = next;
      }
  }
};

TFreeLists& Lists() {
  thread_local TFreeLists lists;
  return lists;
}

// Sizes 0 to 16 give class 0, 17 to 32 class 1, and 4096 gives 255, the last list.
size_t SizeClass(size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* TRecordPool::Allocate(size_t size) {
  if (!kPooled || size > kLargestPooled || tListsGone) return ::operator new(size);
  TFreeBlock*& head = Lists().Heads[SizeClass(size)];
  // A new block gets the full size of its class, 32 bytes for a request of 20, so that any later
  // request of the class fits it.
  if (head == nullptr) return ::operator new((SizeClass(size) + 1) * kGrain);
  TFreeBlock* block = head;
  head = block->Next;
  return block;
}

void TRecordPool::Release(void* block, size_t size) noexcept {
  if (block == nullptr) return;
  if (!kPooled || size > kLargestPooled || tListsGone) {
    ::operator delete(block);
    return;
  }
  // This is the list of the releasing thread, even if another thread allocated the block.
  TFreeBlock*& head = Lists().Heads[SizeClass(size)];
  head = new (block) TFreeBlock{head};
}

}  // namespace ps
