// Live instances of a component type, for the systems that draw or hit-test them every frame.
// A type joins by deriving from Listed<itself>: instances are listed from construction
// (templates and copies included) to destruction, so callers filter by isActiveAndEnabled().
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// A process-wide counter: later-created objects get larger numbers (ties in sorting orders).
uint64_t NextCreationSerial();

template <class T>
class Listed {
 public:
  // Larger for objects created later, copies included.
  uint64_t creationSerial() const { return serial_; }

  // Every listed instance, in no particular order.
  template <class F>
  static void ForEach(F&& f) {
    for (Listed* l : list()) f(static_cast<T*>(l));
  }
  static size_t count() { return list().size(); }

 protected:
  Listed() : serial_(NextCreationSerial()) {
    slot_ = static_cast<int32_t>(list().size());
    list().push_back(this);
  }
  Listed(const Listed&) : Listed() {}
  Listed& operator=(const Listed&) { return *this; }
  ~Listed() {
    auto& v = list();
    if (slot_ < 0 || slot_ >= static_cast<int32_t>(v.size()) || v[slot_] != this) return;
    v[slot_] = v.back();
    v[slot_]->slot_ = slot_;
    v.pop_back();
  }

 private:
  static std::vector<Listed*>& list() {
    static std::vector<Listed*> v;
    return v;
  }
  uint64_t serial_;
  int32_t slot_ = -1;
};

}  // namespace engine::detail
