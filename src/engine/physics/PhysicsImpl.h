// Private to the physics module: the Box2D side of PhysicsWorld.
#pragma once

#ifndef PINFALL_ENGINE_PHYSICS_PRIVATE
#error "a header private to engine/physics: include the module's public headers instead"
#endif

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
  explicit Impl(PhysicsWorld* o);
  ~Impl() override;

  // Box2D callbacks. They only record; components hear about contacts after the step.
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  void Step(float dt);

  // Bodies.
  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void ApplyBodyType(Rigidbody2D* rb);
  void UpdateMass(Rigidbody2D* rb);

  // Colliders.
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  // Replaces the collider's shapes. With keepContacts, pairs touching before and again in
  // the next step do not count as newly touching.
  void Rebuild(Collider2D* c, bool keepContacts);
  void CreateFixtures(Collider2D* c);
  void DestroyFixtures(Collider2D* c, bool updateMass = true);
  Rigidbody2D* FindAttachment(const Collider2D* c) const;

  // Step stages.
  void PreSync(float dt);
  void MoveTo(physics_detail::Motion& m, Transform* t, float dt);
  bool FinishDrive(physics_detail::Motion& m);
  void PostSync();
  void CapSpeeds();
  int Substeps(float dt) const;
  // Before a substep: where the awake dynamic bodies' centres start. After it: a body whose
  // centre entered a static or kinematic shape goes back to where it touched it.
  void RecordCentres();
  void StopAtSurfaces(float h);
  void SleepSettled(float dt);
  void Dispatch();
  void WakeOverlapping(b2Body* b);
  // Wakes `b` (unless static) and every body it has a contact with.
  static void WakeTouching(b2Body* b);

  template <class F>
  void Notify(const Ref<Collider2D>& self, F&& f);
  template <class F>
  void CallOn(const Ref<GameObject>& go, F&& f);

  PhysicsWorld* owner;
  b2World world{b2Vec2(0, -9.81f)};
  PhysicsSettings settings;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;

  // Touching pairs of colliders (by serial) and how many Box2D contacts make them touch.
  std::unordered_map<uint64_t, int> touching;
  // Pairs that stopped touching because their shapes were rebuilt; they stay quiet if they
  // touch again in the next step (`lingering` for the next step, `lingeringNow` in it).
  std::unordered_set<uint64_t> lingering, lingeringNow;
  bool rebuilding = false;
  // Holds `rebuilding` at a value for a scope and puts the earlier value back after it.
  class RebuildingScope {
   public:
    RebuildingScope(Impl& impl, bool value) : flag_(impl.rebuilding), earlier_(flag_) { flag_ = value; }
    ~RebuildingScope() { flag_ = earlier_; }
    RebuildingScope(const RebuildingScope&) = delete;
    RebuildingScope& operator=(const RebuildingScope&) = delete;

   private:
    bool& flag_;
    bool earlier_;
  };

  struct Event {
    uint64_t key = 0;
    Ref<Collider2D> a, b;  // a has the lower serial
    bool trigger = false;
    int pointCount = 0;
    Vector2 points[2];
    Vector2 normal;       // from a toward b
    Vector2 relVelocity;  // b's velocity minus a's
  };
  std::vector<Event> events;
  std::vector<std::shared_ptr<Component>> scratch;
  std::vector<physics_detail::Shape> shapeScratch;
  std::vector<b2Body*> groupScratch, stackScratch;
  uint32_t substepSerial = 0;  // counts the substeps whose starting centres were recorded
};

}  // namespace engine
