// The one instance of a module that the running engine hands out, so that a module's own
// free functions and components reach it without the engine aggregate above them.
#pragma once

#include <cassert>

namespace engine {

// Derive a module's system from this; the engine sets the instance while it runs and clears
// it when the module goes away. Nested engines restore the outer engine's instances.
template <class T>
class CurrentInstance {
 public:
  static T& Current() {
    assert(current_ && "no engine is running");
    return *current_;
  }
  static T* CurrentOrNull() { return current_; }
  static void SetCurrent(T* instance) { current_ = instance; }

 private:
  static inline T* current_ = nullptr;
};

}  // namespace engine
