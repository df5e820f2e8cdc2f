#pragma once
// An object held inside its owner, or none: the part of std::unique_ptr that the slots of a record
// use (get, ->, test, reset), without a heap object. The object never moves while it lives, so the
// Owner pointers of the objects it owns stay valid. Like unique_ptr, constness is not passed on.
#include <optional>
#include <utility>

namespace ps {

template <typename T>
class TInPlace {
public:
  TInPlace() = default;
  TInPlace(const TInPlace&) = delete;
  TInPlace& operator=(const TInPlace&) = delete;

  // Replaces the object held, if any, by a new one.
  template <typename... Args>
  T& emplace(Args&&... args) {
    FValue.reset();
    return FValue.emplace(std::forward<Args>(args)...);
  }
  void reset() { FValue.reset(); }

  T* get() const { return FValue ? const_cast<T*>(&*FValue) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return FValue.has_value(); }

private:
  std::optional<T> FValue;
};

}  // namespace ps
