#pragma once
// An object held inside its owner, or none: the part of std::unique_ptr that the slots of a record
// use (get, ->, test, reset), without a heap object. The object never moves while it lives, so the
// Owner pointers of the objects it owns stay valid. Like unique_ptr, constness is not passed on.
// The storage is left uninitialised until an object is placed in it: a parameter set holds nine of
// these for every module.
#include <memory>
#include <new>
#include <utility>

namespace ps {

template <typename T>
class TInPlace {
public:
  TInPlace() {}
  ~TInPlace() { reset(); }
  TInPlace(const TInPlace&) = delete;
  TInPlace& operator=(const TInPlace&) = delete;

  // Replaces the object held, if any, by a new one.
  template <typename... Args>
  T& emplace(Args&&... args) {
    reset();
    FObject = ::new (static_cast<void*>(FStorage)) T(std::forward<Args>(args)...);
    return *FObject;
  }
  void reset() {
    if (FObject == nullptr) return;
    std::destroy_at(FObject);
    FObject = nullptr;
  }

  T* get() const { return FObject; }
  T* operator->() const { return FObject; }
  T& operator*() const { return *FObject; }
  explicit operator bool() const { return FObject != nullptr; }

private:
  alignas(T) unsigned char FStorage[sizeof(T)];
  T* FObject = nullptr;
};

}  // namespace ps
