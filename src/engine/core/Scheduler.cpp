/*
 * Runs coroutines and delayed calls against the frame clock. Start takes a coroutine over and
 * resumes it at once; when it awaits something, the awaiter calls Suspend, which records the wait
 * in the routine's entry. Tick then resumes entries whose wait is due, runs the delayed calls and
 * drops dead records, while EndOfFrame serves the waits for that stage. A wait on another routine
 * is not polled: Finish or Cancel of the awaited routine releases it. Records are allocated one by
 * one, so pointers to them survive growth of the lists.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Waits end on the first frame whose time has reached the wake time, allowing for the
// rounding of summed frame times.
constexpr double kTimeSlack = 1e-5;
}  // namespace

struct Scheduler::Entry {
  uint64_t id = 0;
  co::coroutine_handle<Routine::promise_type> h;
  // Kept for identity checks and for the children's owner; `alive` tells whether the component
  // still exists. Without an owner `alive` is expired too, so tests of it also look at `owner`.
  Component* owner = nullptr;
  std::weak_ptr<Component> alive;
  WaitState wait;
  uint64_t suspendFrame = 0;
  uint64_t suspendEndPass = 0;
  // `running` means the coroutine is on the call stack, where its frame must not be destroyed.
  bool running = false, done = false, cancelled = false;
  // Ids instead of pointers, because a waiter may be compacted away before this routine ends.
  std::vector<uint64_t> waiters;
};

struct Scheduler::Call {
  Component* owner = nullptr;
  std::weak_ptr<Component> alive;
  std::string name;
  double at = 0;
  // Negative runs once; zero repeats on each later frame.
  double rate = -1;
  bool unscaled = false;
  bool cancelled = false;
  // Frame of queuing or of the last run; the call waits for a later one.
  uint64_t frame = 0;
  std::function<void()> fn;
};

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->h) e->h.destroy();
}

// The owner must already be held by a shared_ptr. Otherwise the weak pointer is empty and Tick
// takes the owner for dead.
static std::weak_ptr<Component> AliveOf(Component* c) {
  if (!c) return {};
  try {
    return c->weak_from_this();
  } catch (...) {
    return {};
  }
}

RoutineHandle Scheduler::Start(Component* owner, Routine r) {
  auto h = r.release();
  if (!h) return {};
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->h = h;
  e->owner = owner;
  e->alive = AliveOf(owner);
  // Awaiters read both fields during the first resume, so they are set, and the entry is
  // registered, before Resume.
  h.promise().scheduler = this;
  h.promise().id = e->id;
  Entry* raw = e.get();
  byId_[raw->id] = raw;
  entries_.push_back(std::move(e));
  RoutineHandle handle{raw->id};
  Resume(raw);
  return handle;
}

void Scheduler::Resume(Entry* e) {
  if (!e->h || e->done || e->cancelled) return;
  e->running = true;
  // Cleared before resuming, since the next co_await stores its new wait while resume() is still
  // under way.
  e->wait = {};
  // Resumes nest when a routine starts or finishes another, so the outer id is put back
  // afterwards.
  uint64_t prev = current_;
  current_ = e->id;
  ++depth_;
  e->h.resume();
  --depth_;
  current_ = prev;
  e->running = false;
  // Cancel only flags a routine that is running; its frame is freed here, once control has left
  // it.
  if (e->cancelled) {
    e->h.destroy();
    e->h = nullptr;
    return;
  }
  if (e->h.done()) Finish(e);
}

void Scheduler::Finish(Entry* e) {
  e->done = true;
  if (e->h) {
    e->h.destroy();
    e->h = nullptr;
  }
  // A routine awaiting this one carries on in the same frame.
  std::vector<uint64_t> waiters = std::move(e->waiters);
  // Each waiter is checked again, as it may have been stopped or have moved on to another wait.
  // Resuming one can finish it too, which releases its own waiters in turn.
  for (uint64_t wid : waiters) {
    auto it = byId_.find(wid);
    if (it == byId_.end()) continue;
    Entry* w = it->second;
    if (w->done || w->cancelled || w->running) continue;
    if (w->wait.kind != WaitKind::Child || w->wait.child != e->id) continue;
    if (w->alive.expired() && w->owner) continue;
    Resume(w);
  }
}

// Stops a routine without touching children it started; those are separate entries. The entry
// itself stays in the lists until Compact.
void Scheduler::Cancel(Entry* e) {
  if (e->done || e->cancelled) return;
  e->cancelled = true;
  if (!e->running && e->h) {
    e->h.destroy();
    e->h = nullptr;
  }
  // Routines waiting on a stopped routine go on in the next frame.
  for (uint64_t wid : e->waiters) {
    auto it = byId_.find(wid);
    if (it == byId_.end()) continue;
    Entry* w = it->second;
    if (w->wait.kind == WaitKind::Child && w->wait.child == e->id) {
      w->wait = {};
      w->wait.kind = WaitKind::NextFrame;
      // Counting from the current frame delays the waiter: a child stopped in frame 10 lets its
      // parent go on in frame 11 at the earliest.
      w->suspendFrame = clock_.frameCount();
    }
  }
  e->waiters.clear();
}

void Scheduler::Stop(RoutineHandle h) {
  auto it = byId_.find(h.id);
  if (it != byId_.end()) Cancel(it->second);
}

void Scheduler::StopAll(const Component* owner) {
  // Goes by index because destroying a coroutine frame runs destructors of its locals, which might
  // start routines and grow the list.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->owner == owner) Cancel(entries_[i].get());
}

bool Scheduler::IsRunning(uint64_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->done && !it->second->cancelled;
}

size_t Scheduler::runningCount() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->done && !e->cancelled) ++n;
  return n;
}

void Scheduler::Suspend(uint64_t id, WaitState w) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  Entry* e = it->second;
  // `until` arrives as a duration and becomes a wake time: 2 seconds asked for at time 10 gives
  // 12.
  if (w.kind == WaitKind::Seconds) w.until += clock_.time();
  if (w.kind == WaitKind::RealSeconds) w.until += clock_.unscaledTime();
  if (w.kind == WaitKind::Child) {
    auto c = byId_.find(w.child);
    if (c != byId_.end()) c->second->waiters.push_back(id);
  }
  e->wait = std::move(w);
  e->suspendFrame = clock_.frameCount();
  // Lets EndOfFrame tell waits made before its pass from those made during it.
  e->suspendEndPass = endPass_;
}

// The polled kinds need a later frame than the one they were suspended in, so even a wait of 0
// seconds skips to the next frame.
bool Scheduler::Due(const Entry& e) const {
  if (e.running || e.done || e.cancelled || !e.h) return false;
  uint64_t frame = clock_.frameCount();
  switch (e.wait.kind) {
    case WaitKind::Seconds:
      return frame > e.suspendFrame && clock_.time() + kTimeSlack >= e.wait.until;
    case WaitKind::RealSeconds:
      return frame > e.suspendFrame && clock_.unscaledTime() + kTimeSlack >= e.wait.until;
    case WaitKind::NextFrame:
      return frame > e.suspendFrame;
    case WaitKind::Until:
      return frame > e.suspendFrame && e.wait.pred && e.wait.pred();
    case WaitKind::None:
      return frame > e.suspendFrame;
    // Resumed elsewhere: by EndOfFrame, and by Finish of the child.
    case WaitKind::EndOfFrame:
    case WaitKind::Child:
      return false;
  }
  return false;
}

void Scheduler::Tick() {
  // The count is taken up front, so routines started during this pass are not visited until the
  // next Tick.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->owner && e->alive.expired()) {
      Cancel(e);
      continue;
    }
    if (Due(*e)) Resume(e);
  }

  size_t m = calls_.size();
  uint64_t frame = clock_.frameCount();
  for (size_t i = 0; i < m; ++i) {
    Call* c = calls_[i].get();
    if (c->cancelled) continue;
    if (c->owner && c->alive.expired()) {
      c->cancelled = true;
      continue;
    }
    double now = c->unscaled ? clock_.unscaledTime() : clock_.time();
    if (frame <= c->frame || now + kTimeSlack < c->at) continue;
    // Rescheduled or retired before the call runs, so the function can cancel its own repetition.
    // The next time builds on the planned one, not on now: due at 5 with rate 2 but run at 5.3, it
    // is next due at 7.
    if (c->rate >= 0) {
      c->at += c->rate;
      c->frame = frame;
    } else {
      c->cancelled = true;
    }
    auto fn = c->fn;  // the list may grow while it runs
    if (fn) fn();
  }
  Compact();
}

void Scheduler::EndOfFrame() {
  // A routine that waits again during pass 7 records 7 and is resumed in pass 8, so the loop
  // cannot run it twice.
  ++endPass_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->running || e->done || e->cancelled || !e->h) continue;
    if (e->wait.kind == WaitKind::EndOfFrame && e->suspendEndPass < endPass_) Resume(e);
  }
}

void Scheduler::Compact() {
  // With a resume on the stack, callers up the chain still hold entry pointers.
  if (depth_ > 0) return;
  auto dead = [](const std::unique_ptr<Entry>& e) { return (e->done || e->cancelled) && !e->running; };
  // Ids are erased first, because remove_if moves entries and leaves empty pointers behind.
  for (auto& e : entries_)
    if (dead(e)) byId_.erase(e->id);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return c->cancelled; }), calls_.end());
}

void Scheduler::Invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> fn,
                       bool unscaled) {
  auto c = std::make_unique<Call>();
  c->owner = owner;
  c->alive = AliveOf(owner);
  c->name = name;
  c->unscaled = unscaled;
  // A negative delay counts as zero. Since the current frame is stored as well, the call comes in
  // a later frame at the earliest.
  c->at = (unscaled ? clock_.unscaledTime() : clock_.time()) + (delay > 0 ? delay : 0);
  c->rate = rate;
  c->frame = clock_.frameCount();
  c->fn = std::move(fn);
  calls_.push_back(std::move(c));
}

// Only marks the calls, as this may be called from one of them while Tick walks the list.
void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c->owner == owner && (name.empty() || c->name == name)) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  for (auto& c : calls_)
    if (!c->cancelled && c->owner == owner && (name.empty() || c->name == name)) return true;
  return false;
}

// ---- Routine plumbing ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Logging and swallowing the exception lets the coroutine reach its end, so Resume finishes it and
// its waiters continue as after a normal return.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("a routine stopped with an exception: ") + ex.what());
  } catch (...) {
    Log::Error("a routine stopped with an unknown exception");
  }
}

// Starts the child before the parent suspends, so the child has already run to its first wait, or
// to its end, when the awaiter is made.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{scheduler ? scheduler->StartChild(id, std::move(child)) : RoutineHandle{}};
}

// Sharing the owner means StopAll reaches parent and child alike.
RoutineHandle Scheduler::StartChild(uint64_t parentId, Routine child) {
  auto it = byId_.find(parentId);
  return Start(it != byId_.end() ? it->second->owner : nullptr, std::move(child));
}

// `until` carries the plain amount here; Suspend adds the matching clock for the two timed kinds.
template <WaitKind K>
void detail::SimpleWait<K>::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
  WaitState w;
  w.kind = K;
  w.until = amount;
  h.promise().scheduler->Suspend(h.promise().id, std::move(w));
}
// The template's body is in this source file, so the kinds in use are instantiated here for other
// files to link against.
template struct detail::SimpleWait<WaitKind::Seconds>;
template struct detail::SimpleWait<WaitKind::RealSeconds>;
template struct detail::SimpleWait<WaitKind::NextFrame>;
template struct detail::SimpleWait<WaitKind::EndOfFrame>;

void WaitUntil::await_suspend(co::coroutine_handle<Routine::promise_type> h) {
  WaitState w;
  w.kind = WaitKind::Until;
  // Due evaluates the predicate once per Tick, from the next frame on.
  w.pred = pred;
  h.promise().scheduler->Suspend(h.promise().id, std::move(w));
}

static void SuspendOnChild(co::coroutine_handle<Routine::promise_type> h, uint64_t child) {
  WaitState w;
  w.kind = WaitKind::Child;
  w.child = child;
  h.promise().scheduler->Suspend(h.promise().id, std::move(w));
}

void RoutineAwaiter::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
  SuspendOnChild(h, handle.id);
}

void Routine::promise_type::ChildAwaiter::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
  SuspendOnChild(h, handle.id);
}

// Asks the current world's scheduler, so a handle reads as not running when no world exists.
bool RoutineHandle::running() const {
  World* w = World::CurrentOrNull();
  return id != 0 && w && w->scheduler().IsRunning(id);
}

}  // namespace engine
