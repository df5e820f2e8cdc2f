#pragma once
// The private raw copy of a record's bits, for the binary dump. Only chunks fill it; the other
// records, hundreds per file, never do, so an unfilled copy takes one pointer and reads as an
// empty bit buffer.
#include <memory>
#include <new>

#include "bitstream/BitHose.h"
#include "common/RecordPool.h"

namespace ps {

class TRawBits {
public:
  TRawBits() = default;
  ~TRawBits() {
    if (FHose == nullptr) return;
    std::destroy_at(FHose);
    TRecordPool::Release(FHose, sizeof(TBitHose));
  }
  TRawBits(const TRawBits&) = delete;
  TRawBits& operator=(const TRawBits&) = delete;

  const TBitHose& operator*() const { return FHose != nullptr ? *FHose : kUnfilled; }
  const TBitHose* operator->() const { return &**this; }
  // The copy to write into: empty the first time.
  TBitHose& Writable() {
    if (FHose == nullptr) FHose = ::new (TRecordPool::Allocate(sizeof(TBitHose))) TBitHose();
    return *FHose;
  }

private:
  static const TBitHose kUnfilled;
  TBitHose* FHose = nullptr;
};

inline const TBitHose TRawBits::kUnfilled{};

}  // namespace ps
