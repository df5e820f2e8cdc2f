#pragma once
// A row of objects held in place, as many as the row is made for: inside the owner while there
// are at most InlineCount of them, else in one block from the record pool. The objects never move
// while they live, so the Owner pointers of the objects they own stay valid.
#include <array>
#include <cstddef>
#include <new>

#include "common/RecordPool.h"
#include "format/detail/InPlace.h"

namespace ps {

template <typename T, size_t InlineCount>
class TInPlaceArray {
public:
  // count empty places, count at most InlineCount.
  explicit TInPlaceArray(size_t count = 0) : FSize(count) {}
  // The inline places empty themselves.
  ~TInPlaceArray() { ReleaseSpill(); }
  TInPlaceArray(const TInPlaceArray&) = delete;
  TInPlaceArray& operator=(const TInPlaceArray&) = delete;

  // count empty places; the objects held before are gone, unless count is the number there is.
  void Resize(size_t count) {
    if (count == FSize) return;
    Release();
    if (count > InlineCount) {
      FSpill = static_cast<TInPlace<T>*>(TRecordPool::Allocate(count * sizeof(TInPlace<T>)));
      for (size_t i = 0; i < count; ++i) ::new (static_cast<void*>(FSpill + i)) TInPlace<T>();
    }
    FSize = count;
  }

  size_t size() const { return FSize; }
  TInPlace<T>* begin() { return FSpill != nullptr ? FSpill : FInline.data(); }
  TInPlace<T>* end() { return begin() + FSize; }
  const TInPlace<T>* begin() const { return FSpill != nullptr ? FSpill : FInline.data(); }
  const TInPlace<T>* end() const { return begin() + FSize; }
  TInPlace<T>& operator[](size_t i) { return begin()[i]; }
  const TInPlace<T>& operator[](size_t i) const { return begin()[i]; }

private:
  void Release() {
    // All inline places, used or not: a fixed number, and an unused place holds nothing.
    for (TInPlace<T>& place : FInline) place.reset();
    ReleaseSpill();
    FSize = 0;
  }
  void ReleaseSpill() {
    if (FSpill == nullptr) return;
    for (size_t i = 0; i < FSize; ++i) std::destroy_at(FSpill + i);
    TRecordPool::Release(FSpill, FSize * sizeof(TInPlace<T>));
    FSpill = nullptr;
  }

  std::array<TInPlace<T>, InlineCount> FInline;
  TInPlace<T>* FSpill = nullptr;
  size_t FSize = 0;
};

}  // namespace ps
