// Ref<T>: a handle to a scene object, component or transform that reads as empty
// once its target has been destroyed. Store Refs, never raw pointers, across frames.
#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {
// The owning pointer behind a raw object pointer (defined in GameObject.h).
std::shared_ptr<GameObject> SharedOf(GameObject* go);
std::shared_ptr<Component> SharedOf(Component* c);
std::shared_ptr<Transform> SharedOf(Transform* t);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                       // NOLINT
  Ref(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT
  Ref(T* raw) {                                // NOLINT: convenient from GetComponent results
    if (raw) p_ = Cast(detail::SharedOf(raw));
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.weak()) {}  // NOLINT

  // The target, or nullptr when it is gone.
  T* get() const {
    if (p_.expired()) return nullptr;
    return p_.lock().get();
  }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferencing an empty Ref");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { p_.reset(); }
  const std::weak_ptr<T>& weak() const { return p_; }

 private:
  template <class S>
  static std::shared_ptr<T> Cast(const std::shared_ptr<S>& s) {
    if constexpr (std::is_base_of_v<S, T> && !std::is_same_v<S, T>)
      return std::static_pointer_cast<T>(s);
    else
      return s;
  }
  std::weak_ptr<T> p_;
};

}  // namespace engine
