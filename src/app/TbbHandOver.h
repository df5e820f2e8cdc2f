#pragma once
// What oneTBB hands from one of its threads to another, told to the thread sanitizer.
//
// TBB orders the filters of a pipeline's item, the calls of a serial filter and the threads that
// take turns at a place of an arena, but it does so within its own library, which is built without
// the sanitizer, and keeps its objects in its own allocator, which the sanitizer does not watch:
// so the sanitizer sees none of that order and takes each hand-over for a race. Where our code
// takes something over from TBB, these calls name it: TakeOver where a thread starts on it, HandOn
// where it is done with it. Each stands for an order that TBB promises; a race that TBB does not
// rule out is still reported. In other builds they are nothing.
#include <oneapi/tbb/parallel_pipeline.h>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define PATCHSCOPE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PATCHSCOPE_THREAD_SANITIZER 1
#endif
#endif
#ifdef PATCHSCOPE_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

namespace ps::handover {

#ifdef PATCHSCOPE_THREAD_SANITIZER
inline void TakeOver(const void* thing) { __tsan_acquire(const_cast<void*>(thing)); }
inline void HandOn(const void* thing) { __tsan_release(const_cast<void*>(thing)); }
#else
inline void TakeOver(const void*) {}
inline void HandOn(const void*) {}
#endif

// Hands the thing on at the end of the scope, by an exception too.
class THandOnAtEnd {
public:
  explicit THandOnAtEnd(const void* thing) : FThing(thing) {}
  ~THandOnAtEnd() { HandOn(FThing); }
  THandOnAtEnd(const THandOnAtEnd&) = delete;
  THandOnAtEnd& operator=(const THandOnAtEnd&) = delete;

private:
  const void* FThing;
};

// Takes the thing over for the scope: a turn at it.
class TTurn : public THandOnAtEnd {
public:
  explicit TTurn(const void* thing) : THandOnAtEnd(thing) { TakeOver(thing); }
};

// A filter's body as TBB takes it: copied, on the thread that starts the pipeline, into TBB's
// filter, which TBB's threads then call, and given back to TBB's allocator at the end.
template <typename Body>
class TFilterBody {
public:
  explicit TFilterBody(const Body& body) : FBody(body) {}
  TFilterBody(const TFilterBody& other) : FBody(other.FBody) { HandOn(this); }
  // Every call is done by now; the memory goes back to TBB.
  ~TFilterBody() { TakeOver(&FCallsDone); }
  TFilterBody& operator=(const TFilterBody&) = delete;

  template <typename Argument>
  auto operator()(Argument&& argument) const {
    TakeOver(this);
    // Not a turn: the calls of a parallel filter are not ordered among themselves.
    THandOnAtEnd done(&FCallsDone);
    return FBody(std::forward<Argument>(argument));
  }

private:
  Body FBody;
  char FCallsDone = 0;
};

template <typename Input, typename Output, typename Body>
tbb::filter<Input, Output> MakeFilter(tbb::filter_mode mode, const Body& body) {
  return tbb::make_filter<Input, Output>(mode, TFilterBody<Body>(body));
}

}  // namespace ps::handover
