// Resumable routines: C++20 coroutines stepped by the engine once per frame.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds(1);   // scaled game time
//     co_await engine::NextFrame();         // the next frame's routine stage
//   }
//   StartCoroutine(Blink());                // runs at once up to the first wait
//
// Write routines as member functions or free functions. A lambda routine must not
// capture: its captures die with the lambda object, before the routine resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;
class Scheduler;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;            // Seconds / RealSeconds: wake time
  std::function<bool()> pred;  // Until
  uint64_t child = 0;          // Child: routine id waited for
};

class Routine;

// A started routine: tells whether it is still running; can be awaited by another routine.
struct RoutineHandle {
  uint64_t id = 0;
  bool running() const;
  explicit operator bool() const { return id != 0; }
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Scheduler* scheduler = nullptr;
    uint64_t id = 0;
    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // `co_await OtherRoutine()` starts it under the same owner and waits for it.
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine&& child);
    template <class A>
    A&& await_transform(A&& a) {
      return static_cast<A&&>(a);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine to the caller (the scheduler).
  co::coroutine_handle<promise_type> release() {
    auto h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Routine(co::coroutine_handle<promise_type> h) : h_(h) {}
  co::coroutine_handle<promise_type> h_;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
  double amount = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time (held while the time scale is 0).
struct WaitForSeconds : detail::SimpleWait<WaitKind::Seconds> {
  explicit WaitForSeconds(double s) { amount = s; }
};
// Waits `seconds` of real time, ignoring the time scale.
struct WaitForSecondsRealtime : detail::SimpleWait<WaitKind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) { amount = s; }
};
// Resumes in the next frame's routine stage.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
// Resumes after this frame has been drawn.
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

// Resumes in the first routine stage where the condition holds.
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return pred(); }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

// Awaiting a handle waits until that routine has finished (or was stopped).
struct RoutineAwaiter {
  RoutineHandle handle;
  bool await_ready() const { return !handle.running(); }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(RoutineHandle h) { return {h}; }

struct Routine::promise_type::ChildAwaiter {
  RoutineHandle handle;
  bool await_ready() const { return !handle.running(); }
  void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
