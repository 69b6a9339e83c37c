// Components: the behaviour attached to scene objects, called by the frame loop.
//
// Lifecycle, per component: Awake once when its object first becomes active in a loaded
// scene; OnEnable each time it becomes active and enabled; Start once before its first
// update; FixedUpdate per fixed step; Update and LateUpdate per frame; OnDisable when it
// stops being active and enabled; OnDestroy when it is destroyed (if it was ever awake).
// Override the hooks as public members: the frame loop skips types that do not.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct ComponentInfo;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies carry designer state only (the enabled flag here); runtime state starts fresh.
  Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool awake() const { return awoken_; }
  bool started() const { return started_; }
  const ComponentInfo& info() const { return *info_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics notifications, delivered after each physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  // A particle system's particle hit this object (on the hit object) or hit `other`
  // (on the particle system's own object).
  virtual void OnParticleCollision(GameObject* /*other*/) {}

  // Routines belong to this component: they stop when its object is switched off or destroyed.
  RoutineHandle StartCoroutine(Routine r);
  void StopCoroutine(RoutineHandle h);
  void StopAllCoroutines();

  // Delayed calls by name on scaled game time. They survive the object being switched
  // off and end with the component.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* go_ = nullptr;
  const ComponentInfo* info_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  bool startQueued_ = false;
  int32_t slot_ = -1;  // index in the world's component list
};

}  // namespace engine
