/*
 * Keeps a Box2D world in step with the engine's rigidbody and collider components and offers
 * point, line and count queries on it. A step pushes transforms changed by game code into Box2D,
 * simulates one or more substeps, writes the resulting poses back, puts settled groups to sleep
 * and then calls the collision and trigger handlers. Contact callbacks record events during the
 * simulation, and handlers run once the poses are written back. Transform stamps saved after each
 * sync tell a move made by game code from one made by physics. Collider serials identify pairs
 * across rebuilt shapes and fix the order of events.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {

using physics_detail::Affine2;
using physics_detail::ColliderState;
using physics_detail::Motion;
using physics_detail::Shape;

namespace {

// Starts at 1 because a serial of 0 marks a collider that has not been given one. All worlds draw
// from this counter, so serials stay distinct between them.
uint32_t g_nextSerial = 1;

// Gives the equivalent turn nearest to zero, within half a turn either way: 3.5 becomes 3.5 -
// 6.283 = -2.783.
float WrapPi(float a) { return std::remainder(a, 2.0f * Mathf::PI); }

// Box2D asserts on non-finite or enormous positions and shapes. Content keeps its numbers
// small, but scales multiply down a tree; what still comes out of range is left out.
constexpr float kMaxCoordinate = 1e7f;
bool Placeable(Vector2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate && std::fabs(p.y) < kMaxCoordinate;
}
bool Placeable(float a) { return std::isfinite(a); }

// The body angle of a transform: its rotation about z, whatever its scale.
float ZAngle(const Transform* t) {
  // Turns the x axis and measures where it points in the xy plane. The result jumps by a full turn
  // at half a turn, so MoveTo compares it with a body's angle through WrapPi.
  Vector3 r = t->rotation() * Vector3::right();
  return std::atan2(r.y, r.x);
}

// Placement of local points in the frame of a body at `pos`, turned by `angle`.
Affine2 Relative(Vector2 pos, float angle, const Matrix4& m) {
  // Applies the inverse of the body's pose to the matrix. Bodies have a position and an angle but
  // no scale, so scale and skew stay in the result and end up in the shapes. With the body at (2,
  // 0) turned 90 degrees, an object at (2, 3) has dx = 0, dy = 3 and lands at (3, 0).
  float cs = std::cos(angle), sn = std::sin(angle);
  Affine2 r;
  r.a = cs * m.m[0] + sn * m.m[1];
  r.b = -sn * m.m[0] + cs * m.m[1];
  r.c = cs * m.m[4] + sn * m.m[5];
  r.d = -sn * m.m[4] + cs * m.m[5];
  float dx = m.m[12] - pos.x, dy = m.m[13] - pos.y;
  r.tx = cs * dx + sn * dy;
  r.ty = -sn * dx + cs * dy;
  return r;
}

// The tolerance absorbs rounding: a collider carried along by its body gets slightly different
// numbers each time, and an exact comparison would rebuild its shapes for nothing.
bool Near(const Affine2& x, const Affine2& y) {
  constexpr float e = 1e-5f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e && std::fabs(x.d - y.d) < e &&
         std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}

// The order of the arguments does not matter: (7, 3) and (3, 7) both give 3 in the high half and 7
// in the low half. Sorting by key therefore sorts by the lower serial first.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// ---- polygon shapes ----

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Positive for a counter-clockwise outline, negative for a clockwise one. The unit square sums to
// 0 + 1 + 1 + 0 = 2, giving an area of 1.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Drops points that Box2D would weld together, so its polygon set-up never sees a
// degenerate outline (it would replace it by a unit box).
void Weld(std::vector<Vector2>& p) {
  constexpr float tol = b2_linearSlop;
  std::vector<Vector2> out;
  // Each point is measured against the last one kept, not the last one seen, so a long run of
  // closely spaced points is thinned out rather than lost. The outline is closed, so points at the
  // end that fall on the first one go too.
  for (Vector2 v : p)
    if (out.empty() || Vector2::Distance(out.back(), v) > tol) out.push_back(v);
  while (out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= tol) out.pop_back();
  p.swap(out);
}

// Requires a left turn at each corner. The small negative limit lets straight corners pass despite
// rounding.
bool IsConvex(const std::vector<Vector2>& p) {  // counter-clockwise outline
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-7f) return false;
  return true;
}

// Tests all pairs of corners, not just neighbours, since a thin shape can bring opposite corners
// within welding distance. The area limit refuses slivers and also clockwise outlines, whose area
// is negative.
bool UsablePolygon(const std::vector<Vector2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices || SignedArea(p) <= 1e-6f) return false;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j)
      if (Vector2::Distance(p[i], p[j]) <= b2_linearSlop) return false;
  return true;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so an ear whose border
// touches another corner of the outline is not cut.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Splits a simple counter-clockwise outline into convex pieces Box2D accepts: the outline
// itself when it is convex and small enough, otherwise triangles cut off as ears.
void ConvexPieces(std::vector<Vector2> p, std::vector<std::vector<Vector2>>& out) {
  Weld(p);
  if (p.size() < 3) return;
  // A mirroring scale turns the outline clockwise. The convexity test, the ear test and the area
  // limit all rely on counter-clockwise order.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= b2_maxPolygonVertices && IsConvex(p)) {
    if (UsablePolygon(p)) out.push_back(p);
    // A convex outline that fails the check yields no piece at all; cutting it into ears would
    // only make thinner ones.
    return;
  }
  std::vector<Vector2> rest = p;
  while (rest.size() > 3) {
    size_t n = rest.size();
    bool cut = false;
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      if (Cross(b - a, c - b) <= 1e-7f) continue;  // reflex or flat corner
      bool empty = true;
      // A corner is an ear when no other corner of the remaining outline lies in its triangle;
      // otherwise the cut would run across a part outside the shape.
      for (size_t j = 0; j < n && empty; ++j)
        if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && InTriangle(rest[j], a, b, c)) empty = false;
      if (!empty) continue;
      std::vector<Vector2> tri{a, b, c};
      if (UsablePolygon(tri)) out.push_back(tri);
      // The corner goes even if its triangle was too thin to keep, so each cut shortens the
      // outline by one and the loop ends. An outline of 6 corners gives at most 4 triangles,
      // counting the last three corners.
      rest.erase(rest.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) {
      Log::Warn("PolygonCollider2D: outline crosses itself; part of it is left out");
      // Pieces already cut stay in `out`, so the collider keeps the part that could be split.
      return;
    }
  }
  if (UsablePolygon(rest)) out.push_back(rest);
}

// Adds one entry per matching fixture, so a collider made of several pieces can appear more than
// once; OverlapPointAll removes the repeats. Returning true keeps the query going.
class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 p, uint32_t mask, bool triggers, std::vector<Collider2D*>& out)
      : p_(p), mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    if (!triggers_ && f->IsSensor()) return true;
    Collider2D* c = ColliderOf(f);
    // Reads the layer from the object rather than from the collider's state, so a query follows a
    // layer change at once, while contacts follow at the next PreSync. The shift needs layers from
    // 0 to 31.
    if (!(mask_ & (1u << c->gameObject()->layer()))) return true;
    if (f->TestPoint(p_)) out_.push_back(c);
    return true;
  }

 private:
  b2Vec2 p_;
  uint32_t mask_;
  bool triggers_;
  std::vector<Collider2D*>& out_;
};

// Orders colliders at a point: oldest object first, then the collider switched on first.
bool Before(const Collider2D* a, const Collider2D* b, uint32_t serialA, uint32_t serialB) {
  uint64_t ia = a->gameObject()->instanceId(), ib = b->gameObject()->instanceId();
  if (ia != ib) return ia < ib;
  return serialA < serialB;
}

// Finds the nearest hit although Box2D reports fixtures in no set order. Returning -1 ignores a
// fixture and leaves the ray as it is; returning the fraction shortens the ray to that hit, so
// farther fixtures drop out.
class RayQuery : public b2RayCastCallback {
 public:
  RayQuery(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!triggers_ && f->IsSensor()) return -1;
    Collider2D* c = ColliderOf(f);
    if (!(mask_ & (1u << c->gameObject()->layer()))) return -1;
    if (!hit.collider || fraction < hit.fraction) {
      hit.collider = c;
      hit.point = FromB2(point);
      hit.normal = FromB2(normal);
      hit.fraction = fraction;
    }
    return fraction;
  }
  RaycastHit2D hit;

 private:
  uint32_t mask_;
  bool triggers_;
};

// Matches on bounding boxes alone. That can wake a body that is merely near, which then settles
// again, but does not miss one that overlaps.
class WakeQuery : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    return true;
  }
};

}  // namespace

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
// Defined here because destroying `impl_` needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

// Box2D holds its own copies of the continuous and sleep switches, so they are passed on here. The
// other settings are read from `settings` during each step and take effect at the next one.
void PhysicsWorld::SetSettings(const PhysicsSettings& s) {
  impl_->settings = s;
  impl_->world.SetContinuousPhysics(s.continuous);
  impl_->world.SetAllowSleeping(s.allowSleep);
}

Vector2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g) {
  // Box2D leaves sleeping bodies asleep when gravity changes, so without the loop below, resting
  // bodies would ignore the new direction until something touched them.
  impl_->world.SetGravity(ToB2(g));
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, bool hitTriggers,
                                   std::vector<Collider2D*>& out) const {
  out.clear();
  PointQuery q(ToB2(point), static_cast<uint32_t>(layerMask), hitTriggers, out);
  b2AABB box;
  // The small box just selects candidates from the broad phase; TestPoint then decides exactly.
  box.lowerBound = ToB2(point - Vector2{1e-4f, 1e-4f});
  box.upperBound = ToB2(point + Vector2{1e-4f, 1e-4f});
  impl_->world.QueryAABB(&q, box);
  // Serials are unique, so the order is complete: repeats of one collider end up side by side,
  // which std::unique needs to remove them.
  std::sort(out.begin(), out.end(),
            [](Collider2D* a, Collider2D* b) { return Before(a, b, a->state_->serial, b->state_->serial); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) const {
  // The first of OverlapPointAll without building the list: particles ask this a lot.
  class First : public b2QueryCallback {
   public:
    First(b2Vec2 p, uint32_t mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
      if (!triggers_ && f->IsSensor()) return true;
      Collider2D* c = ColliderOf(f);
      if (!(mask_ & (1u << c->gameObject()->layer())) || !f->TestPoint(p_)) return true;
      // Keeps the smallest collider by the same order OverlapPointAll sorts with, so both agree on
      // the first one. Another piece of the same collider changes nothing.
      if (!best || Before(c, best, c->state_->serial, best->state_->serial)) best = c;
      return true;
    }
    Collider2D* best = nullptr;

   private:
    b2Vec2 p_;
    uint32_t mask_;
    bool triggers_;
  };
  First q(ToB2(point), static_cast<uint32_t>(layerMask), hitTriggers);
  b2AABB box;
  box.lowerBound = ToB2(point - Vector2{1e-4f, 1e-4f});
  box.upperBound = ToB2(point + Vector2{1e-4f, 1e-4f});
  impl_->world.QueryAABB(&q, box);
  return q.best;
}

RaycastHit2D PhysicsWorld::Linecast(Vector2 from, Vector2 to, int layerMask, bool hitTriggers) const {
  Vector2 d = to - from;
  float len = d.magnitude();
  if (len < 1e-6f) return {};  // Box2D cannot cast a ray of no length
  RayQuery q(static_cast<uint32_t>(layerMask), hitTriggers);
  impl_->world.RayCast(&q, ToB2(from), ToB2(to));
  // The fraction runs from 0 at `from` to 1 at `to`, so a hit at 0.25 on a line of length 8 has a
  // distance of 2.
  q.hit.distance = q.hit.fraction * len;
  return q.hit;
}

int PhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }
int PhysicsWorld::contactCount() const { return impl_->world.GetContactCount(); }

int PhysicsWorld::awakeBodyCount() const {
  // Counts kinematic bodies as well as dynamic ones, including the body of a lone collider that
  // MoveTo has made kinematic.
  int n = 0;
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsAwake()) ++n;
  return n;
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
  // A negative `layerA` selects every collider. Refilter makes Box2D ask ShouldCollide again for
  // existing contacts and look for new pairs; without it, a change of the layer rules would miss
  // pairs already near each other.
  for (Collider2D* c : impl_->colliders) {
    int l = c->state_->layer;
    if (layerA < 0 || l == layerA || l == layerB)
      for (b2Fixture* f : c->state_->fixtures) f->Refilter();
  }
}

// ---- Impl: set-up ----

PhysicsWorld::Impl::Impl(PhysicsWorld* o) : owner(o) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  // Forces must act over every substep; they are cleared once per fixed step.
  world.SetAutoClearForces(false);
  world.SetContinuousPhysics(settings.continuous);
  world.SetAllowSleeping(settings.allowSleep);
}

PhysicsWorld::Impl::~Impl() {
  // Components that outlive the world must not reach into it.
  for (Rigidbody2D* rb : bodies) *rb->state_ = physics_detail::BodyState{};
  for (Collider2D* c : colliders) {
    // The serial outlives the world, so a collider added to another one later keeps its identity
    // and its place in the order.
    uint32_t serial = c->state_->serial;
    *c->state_ = ColliderState{};
    c->state_->serial = serial;
  }
  // The members declared after `world` are destroyed before it, so Box2D must no longer hold a way
  // to call back into them.
  world.SetContactListener(nullptr);
}

// ---- Impl: bodies ----

void PhysicsWorld::Impl::AddBody(Rigidbody2D* rb) {
  auto& s = *rb->state_;
  if (s.motion.body) return;
  Transform* t = rb->transform();
  Vector3 p = t->position();
  b2BodyDef def;
  def.type = ToB2(rb->bodyType_);
  def.position.Set(p.x, p.y);
  def.angle = ZAngle(t);
  if (!Placeable(p.xy()) || !Placeable(def.angle)) {
    Log::Error("body of '" + rb->gameObject()->name() + "' is out of the world's range; placed at the origin");
    p = {};
    def.position.Set(0, 0);
    def.angle = 0;
  }
  // The velocities are those RemoveBody saved or those set while there was no body, so a body
  // switched off and on again carries on at its earlier speed.
  if (rb->bodyType_ == RigidbodyType2D::Dynamic || rb->bodyType_ == RigidbodyType2D::Kinematic) {
    def.linearVelocity = ToB2(s.velocity);
    def.angularVelocity = rb->freezeRotation_ ? 0 : s.angularVelocity;
  }
  def.gravityScale = rb->gravityScale_;
  def.linearDamping = rb->drag_;
  def.angularDamping = rb->angularDrag_;
  def.fixedRotation = rb->freezeRotation_;
  // Leads from a Box2D body back to its component. Bodies that CreateFixtures makes for lone
  // colliders leave this at zero, so code reading it has to check for null.
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  s.motion = Motion{};
  s.motion.body = world.CreateBody(&def);
  // The last synced pose: PostSync compares the simulated pose with it to see what moved, and
  // PreSync compares the stamp to see whether game code moved the transform.
  s.motion.pos = {p.x, p.y};
  s.motion.angle = def.angle;
  s.motion.stamp = t->worldStamp();
  s.world = owner;
  s.slot = static_cast<int>(bodies.size());
  bodies.push_back(rb);
  s.velocity = {};
  s.angularVelocity = 0;

  // Colliders on this object and below it now move with this body.
  std::vector<Collider2D*> below;
  // FindAttachment picks the nearest body upward, so colliders under a nested body of their own
  // stay with it and are not rebuilt.
  rb->gameObject()->GetComponentsInChildren<Collider2D>(below, false);
  for (Collider2D* c : below)
    if (c->state_->world == owner && FindAttachment(c) != c->state_->attached) Rebuild(c, true);
  // CreateFixtures updates the mass for each collider it attaches, but a body that gains none
  // still needs its set mass applied.
  UpdateMass(rb);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody2D* rb) {
  auto& s = *rb->state_;
  b2Body* body = s.motion.body;
  if (!body) return;
  // Must be read before the body is destroyed; AddBody hands these values to the next one.
  s.velocity = FromB2(body->GetLinearVelocity());
  s.angularVelocity = body->GetAngularVelocity();
  // A copy, because DestroyFixtures removes each collider from the body's own list while the loop
  // runs.
  std::vector<Collider2D*> moved = s.colliders;
  {
    RebuildingScope scope(*this, rebuilding);
    for (Collider2D* c : moved) {
      // Colliders that carry on elsewhere keep their contacts quiet; those going away with
      // their object do not.
      rebuilding = c->isActiveAndEnabled();
      // The mass is left alone since the body itself is destroyed next.
      DestroyFixtures(c, false);
    }
    rebuilding = false;
    world.DestroyBody(body);
  }
  // Has to be cleared before the colliders are created again: FindAttachment accepts a rigidbody
  // that has a live body, and would attach them to the one just destroyed.
  s.motion = Motion{};
  s.colliders.clear();
  // Fills the gap with the last entry, so removal does not shift the list: taking A out of [A, B,
  // C] leaves [C, B] with C in slot 0. The slot is reset to -1 afterwards, which also covers the
  // case where the last entry is this body.
  Rigidbody2D* last = bodies.back();
  bodies[s.slot] = last;
  last->state_->slot = s.slot;
  bodies.pop_back();
  s.slot = -1;
  s.world = nullptr;
  // The colliders fall back to a parent's body or to static ones.
  for (Collider2D* c : moved)
    if (c->state_->world == owner && c->isActiveAndEnabled()) CreateFixtures(c);
}

void PhysicsWorld::Impl::ApplyBodyType(Rigidbody2D* rb) {
  b2Body* b = rb->state_->motion.body;
  if (!b) return;
  b2BodyType t = ToB2(rb->bodyType_);
  // A body made kinematic stays where it is rather than drifting on at its last velocity.
  if (t != b2_dynamicBody) {
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
  }
  if (b->GetType() != t) {
    // Box2D destroys a body's contacts when its type changes. The scope marks those pairs as
    // lingering, so what still touches in the next step does not get a second enter call.
    RebuildingScope scope(*this, true);
    b->SetType(t);
  }
  // SetType recomputes the mass from the densities, so a mass set by hand has to be applied again.
  UpdateMass(rb);
  b->SetAwake(true);
}

void PhysicsWorld::Impl::UpdateMass(Rigidbody2D* rb) {
  b2Body* b = rb->state_->motion.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Box2D derives mass, centre and inertia from the fixtures again whenever shapes with density
  // come or go, which overwrites a set mass. This is therefore called after each such change, and
  // starts from the derived values.
  b->ResetMassData();
  if (rb->useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  float m = std::max(rb->mass_, 1e-4f);
  // Inertia grows with the mass so that the body turns as if it were the same shape in a denser
  // material: a derived mass of 2 with inertia 4, set to mass 6, gives inertia 12. With no derived
  // mass there is nothing to scale and the inertia is 0.
  md.I = md.mass > 0 ? md.I * (m / md.mass) : 0;
  md.mass = m;
  b->SetMassData(&md);
}

// ---- Impl: colliders ----

Rigidbody2D* PhysicsWorld::Impl::FindAttachment(const Collider2D* c) const {
  // Starts at the collider's own object and climbs. A rigidbody without a live body in this world
  // is passed over, so the search goes on to its parents; null means that the collider gets a
  // static body of its own.
  for (GameObject* g = c->gameObject(); g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->state_->motion.body && rb->state_->world == owner)
      return rb;
  return nullptr;
}

void PhysicsWorld::Impl::AddCollider(Collider2D* c) {
  ColliderState& s = *c->state_;
  if (s.world) return;
  // Given once and kept through removal, so a collider switched off and on keeps its place in the
  // order.
  if (!s.serial) s.serial = g_nextSerial++;
  s.world = owner;
  s.slot = static_cast<int>(colliders.size());
  colliders.push_back(c);
  CreateFixtures(c);
}

void PhysicsWorld::Impl::RemoveCollider(Collider2D* c) {
  ColliderState& s = *c->state_;
  if (s.world != owner) return;
  // Comes first because destroying fixtures ends their contacts, and EndContact reads this
  // collider's serial. Outside a rebuilding scope those pairs are forgotten, so touching again
  // later counts as new.
  DestroyFixtures(c);
  Collider2D* last = colliders.back();
  colliders[s.slot] = last;
  last->state_->slot = s.slot;
  colliders.pop_back();
  s.slot = -1;
  s.world = nullptr;
}

void PhysicsWorld::Impl::Rebuild(Collider2D* c, bool keepContacts) {
  {
    // The scope covers the destruction, where EndContact notes the parted pairs. The new fixtures
    // get their contacts in the next world step, where BeginContact looks those pairs up.
    RebuildingScope scope(*this, keepContacts);
    DestroyFixtures(c);
  }
  CreateFixtures(c);
}

void PhysicsWorld::Impl::DestroyFixtures(Collider2D* c, bool updateMass) {
  ColliderState& s = *c->state_;
  // An attached collider shares its body with others, so its fixtures are taken off one by one. A
  // lone collider owns its body, and destroying that takes the fixtures with it.
  if (Rigidbody2D* rb = s.attached) {
    b2Body* b = rb->state_->motion.body;
    for (b2Fixture* f : s.fixtures) b->DestroyFixture(f);
    auto& list = rb->state_->colliders;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    s.attached = nullptr;
    if (updateMass) UpdateMass(rb);
  } else if (s.own.body) {
    world.DestroyBody(s.own.body);
  }
  s.own = Motion{};
  s.fixtures.clear();
}

void PhysicsWorld::Impl::CreateFixtures(Collider2D* c) {
  ColliderState& s = *c->state_;
  Transform* t = c->transform();
  Rigidbody2D* rb = FindAttachment(c);
  Transform* frame = rb ? rb->transform() : t;
  Vector3 fp = frame->position();
  float fangle = ZAngle(frame);
  b2Body* body;
  const bool outOfRange = !Placeable({fp.x, fp.y}) || !Placeable(fangle);
  // The collider still gets a body or an attachment, just without shapes, so that removing or
  // rebuilding it later works as for any other.
  if (outOfRange) {
    fp = {};
    fangle = 0;
  }
  if (rb) {
    body = rb->state_->motion.body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(fp.x, fp.y);
    def.angle = fangle;
    s.own = Motion{};
    s.own.body = body = world.CreateBody(&def);
    s.own.pos = {fp.x, fp.y};
    s.own.angle = fangle;
    s.own.stamp = t->worldStamp();
  }
  // The placement baked into the shapes. PreSync compares it with the current one to decide
  // whether moving the body is enough or the shapes must be made again.
  s.placed = Relative({fp.x, fp.y}, fangle, t->localToWorld());
  s.stamp = t->worldStamp();
  s.layer = c->gameObject()->layer();

  b2FixtureDef def;
  def.friction = c->friction_;
  def.restitution = c->bounciness_;
  def.density = std::max(c->density_, 0.0f);
  def.isSensor = c->isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  std::vector<Shape>& shapes = shapeScratch;
  shapes.clear();
  c->LocalShapes(shapes);
  const Affine2& m = s.placed;
  bool dropped = outOfRange;
  if (outOfRange) shapes.clear();
  for (const Shape& sh : shapes) {
    switch (sh.kind) {
      case Shape::Circle: {
        // Box2D has no ellipses, so the longer of the two scaled axes sets the radius: a scale of
        // (2, 3) makes a radius of 1 into 3.
        float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        b2CircleShape cs;
        cs.m_p = ToB2(m.Apply(sh.center));
        cs.m_radius = sh.radius * scale;
        // Written as a negated comparison so that a radius that is not a number is refused as
        // well.
        if (!Placeable(m.Apply(sh.center)) || !(cs.m_radius < kMaxCoordinate)) {
          dropped = true;
          break;
        }
        // A circle this small is left out without an error, unlike one out of range.
        if (cs.m_radius <= b2_linearSlop) break;
        def.shape = &cs;
        s.fixtures.push_back(body->CreateFixture(&def));
        break;
      }
      case Shape::Polygon: {
        std::vector<Vector2> pts;
        for (Vector2 p : sh.points) pts.push_back(m.Apply(p));
        if (!std::all_of(pts.begin(), pts.end(), [](Vector2 p) { return Placeable(p); })) {
          dropped = true;
          break;
        }
        std::vector<std::vector<Vector2>> pieces;
        ConvexPieces(std::move(pts), pieces);
        // Each piece becomes a fixture of its own carrying the same collider pointer, which is why
        // `touching` counts contacts per pair. ConvexPieces limits the corners, so the array
        // cannot overflow.
        for (auto& piece : pieces) {
          b2Vec2 v[b2_maxPolygonVertices];
          for (size_t i = 0; i < piece.size(); ++i) v[i] = ToB2(piece[i]);
          b2PolygonShape ps;
          ps.Set(v, static_cast<int32>(piece.size()));
          def.shape = &ps;
          s.fixtures.push_back(body->CreateFixture(&def));
        }
        break;
      }
      case Shape::Edge: {
        // An open chain: 4 points make 3 segments, and the last point is not joined to the first.
        // A segment that is out of range or too short is skipped alone; the rest of the chain
        // stays.
        for (size_t i = 0; i + 1 < sh.points.size(); ++i) {
          Vector2 a = m.Apply(sh.points[i]), b = m.Apply(sh.points[i + 1]);
          if (!Placeable(a) || !Placeable(b)) {
            dropped = true;
            continue;
          }
          if (Vector2::Distance(a, b) <= b2_linearSlop) continue;
          b2EdgeShape es;
          es.SetTwoSided(ToB2(a), ToB2(b));
          def.shape = &es;
          s.fixtures.push_back(body->CreateFixture(&def));
        }
        break;
      }
    }
  }
  if (dropped)
    Log::Error("collider of '" + c->gameObject()->name() +
               "' reaches out of the world's range; left without that shape");
  if (rb) {
    s.attached = rb;
    rb->state_->colliders.push_back(c);
    UpdateMass(rb);
  }
  // Sleeping bodies do not notice a static shape appearing over them.
  if (body->GetType() != b2_dynamicBody) WakeOverlapping(body);
}

// Box2D wakes both bodies of a touching contact it destroys (a body, a collider or a layer
// switch gone), but not those of a body that jumps: what rested on it would hang in the air.
void PhysicsWorld::Impl::WakeTouching(b2Body* b) {
  if (b->GetType() != b2_staticBody) b->SetAwake(true);
  for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
    if (ce->other->GetType() != b2_staticBody) ce->other->SetAwake(true);
}

void PhysicsWorld::Impl::WakeOverlapping(b2Body* b) {
  WakeQuery q;
  // Asks about each child's box separately instead of one box around the whole body, which would
  // also wake bodies in the gaps between its shapes.
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&q, f->GetAABB(i));
}

// ---- Impl: the step ----

void PhysicsWorld::Impl::Step(float dt) {
  if (dt <= 0) return;
  PreSync(dt);
  // Done after PreSync, so pairs parted by its rebuilds count along with those parted since the
  // last step. Pairs parted by handlers in Dispatch go into the emptied set and wait for the next
  // step.
  lingeringNow.swap(lingering);
  lingering.clear();
  int n = Substeps(dt);
  float h = dt / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    if (settings.stopAtSurfaces) RecordCentres();
    // The first substep corrects what the step brought (new contacts, landings); the later
    // ones find far less to push apart.
    int positionIterations = i == 0 ? settings.positionIterations : settings.laterPositionIterations;
    world.Step(h, settings.velocityIterations, positionIterations);
    if (settings.stopAtSurfaces) StopAtSurfaces(h);
    CapSpeeds();
  }
  world.ClearForces();
  // The exemption lasts for a single step: a pair that did not touch again in it gets a normal
  // enter call later.
  lingeringNow.clear();
  // Transforms are written before Dispatch so that handlers see the new poses. Sleeping is settled
  // before it too, so a body woken by a handler stays awake.
  PostSync();
  SleepSettled(dt);
  Dispatch();
}

void PhysicsWorld::Impl::PreSync(float dt) {
  for (Rigidbody2D* rb : bodies) {
    Motion& m = rb->state_->motion;
    Transform* t = rb->transform();
    uint32_t stamp = t->worldStamp();
    // An unchanged stamp means nothing has moved the transform since the last sync, so most
    // resting objects cost one comparison.
    if (stamp == m.stamp) continue;
    MoveTo(m, t, dt);
    m.stamp = stamp;
  }
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    ColliderState& s = *c->state_;
    int layer = c->gameObject()->layer();
    if (layer != s.layer) {
      // Stored before the refilter because ShouldCollide reads this copy, not the object's layer.
      s.layer = layer;
      for (b2Fixture* f : s.fixtures) f->Refilter();
    }
    Transform* t = c->transform();
    uint32_t stamp = t->worldStamp();
    if (stamp == s.stamp) continue;
    // Moved by game code (or reparented): see whether the shapes still fit.
    Rigidbody2D* rb = FindAttachment(c);
    if (rb != s.attached) {
      Rebuild(c, true);
      continue;
    }
    Transform* frame = rb ? rb->transform() : t;
    Vector3 fp = frame->position();
    // A collider that moved along with its body keeps the same relative placement and needs just
    // its stamp renewed. A lone collider is its own frame, so position and turn cancel out and a
    // change of scale, for one, brings it here.
    if (!Near(Relative({fp.x, fp.y}, ZAngle(frame), t->localToWorld()), s.placed)) {
      Rebuild(c, true);
      continue;
    }
    s.stamp = stamp;
    if (!rb && s.own.body) {
      MoveTo(s.own, t, dt);
      s.own.stamp = stamp;
    }
  }
}

void PhysicsWorld::Impl::MoveTo(Motion& m, Transform* t, float dt) {
  b2Body* b = m.body;
  Vector3 p = t->position();
  Vector2 target{p.x, p.y};
  // Picks the turn closest to the body's current angle, which can run past a full circle. With the
  // body at 6.2 and the transform at 0.1, the target is 6.383, a short turn forward instead of
  // almost a full one back.
  float angle = b->GetAngle() + WrapPi(ZAngle(t) - b->GetAngle());
  Vector2 cur = FromB2(b->GetPosition());
  if (b->GetType() == b2_dynamicBody) {
    // A dynamic body is put straight at its new place and keeps its velocity; sweeping it there
    // would overwrite the speed the simulation gave it.
    WakeTouching(b);
    b->SetTransform(ToB2(target), angle);
    b->SetAwake(true);
    m.pos = target;
    m.angle = angle;
    return;
  }
  // A jump this long is not swept, since the speed needed to cover it in one step would fling away
  // whatever lies between.
  if (m.fresh || Vector2::Distance(target, cur) > settings.teleportDistance) {
    WakeTouching(b);
    b->SetTransform(ToB2(target), angle);
    m.pos = target;
    m.angle = angle;
    WakeOverlapping(b);
    return;
  }
  // Sweep: a static shape that game code moves becomes kinematic so that it pushes.
  if (b->GetType() == b2_staticBody) {
    // Changing the type destroys the contacts, and the scope keeps pairs that go on touching from
    // entering again.
    RebuildingScope scope(*this, true);
    b->SetType(b2_kinematicBody);
  }
  // Saved once per drive: on a second call before FinishDrive the body would already have the
  // drive's speed, and that would be kept as its own.
  if (!m.driven) {
    m.keepVelocity = FromB2(b->GetLinearVelocity());
    m.keepAngular = b->GetAngularVelocity();
    m.driven = true;
  }
  m.target = target;
  m.targetAngle = angle;
  // The speed that covers the distance in the whole step, shared by all substeps: 0.2 units in
  // 0.02 seconds needs 10 units per second.
  b->SetLinearVelocity(ToB2((target - cur) / dt));
  b->SetAngularVelocity((angle - b->GetAngle()) / dt);
  b->SetAwake(true);
}

bool PhysicsWorld::Impl::FinishDrive(Motion& m) {
  m.fresh = false;
  if (!m.driven) return false;
  b2Body* b = m.body;
  b2Vec2 p = b->GetPosition();
  // Rounding over the substeps leaves the body slightly off, so it is set exactly on the target.
  // Within the tolerance the call is skipped, which spares Box2D an update of the body's boxes.
  if (std::fabs(p.x - m.target.x) > 1e-5f || std::fabs(p.y - m.target.y) > 1e-5f ||
      std::fabs(b->GetAngle() - m.targetAngle) > 1e-5f)
    b->SetTransform(ToB2(m.target), m.targetAngle);
  // Gives a kinematic body its own velocity back, so it does not coast on at the speed of the
  // drive.
  b->SetLinearVelocity(ToB2(m.keepVelocity));
  b->SetAngularVelocity(m.keepAngular);
  m.pos = m.target;
  m.angle = m.targetAngle;
  m.driven = false;
  // Tells PostSync that the pose came from the transform, so there is nothing to write back.
  return true;
}

void PhysicsWorld::Impl::PostSync() {
  for (Rigidbody2D* rb : bodies) {
    auto& s = *rb->state_;
    Motion& m = s.motion;
    if (FinishDrive(m)) continue;
    b2Body* b = m.body;
    if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    b2Vec2 p = b->GetPosition();
    float a = b->GetAngle();
    bool moved = p.x != m.pos.x || p.y != m.pos.y;
    bool turned = a != m.angle;
    if (!moved && !turned) continue;
    Transform* t = rb->transform();
    if (moved) {
      // Box2D knows nothing of depth, so z is taken from the transform.
      t->setPosition({p.x, p.y, t->position().z});
      m.pos = FromB2(p);
    }
    if (turned) {
      // Adds the change of angle rather than setting the angle, which keeps a tilt about x or y.
      // Going from 0.5 to 0.6 turns the object by 0.1 radians, about 5.7 degrees.
      t->setRotation(Quaternion::AngleAxis((a - m.angle) * Mathf::Rad2Deg, Vector3::forward()) * t->rotation());
      m.angle = a;
    }
    // Writing the transform changed its stamp. Reading it again here keeps the next PreSync from
    // taking the simulation's own move for one by game code; the colliders carried along need the
    // same.
    m.stamp = t->worldStamp();
    for (Collider2D* c : s.colliders) c->state_->stamp = c->transform()->worldStamp();
  }
  for (Collider2D* c : colliders)
    if (c->state_->own.body) FinishDrive(c->state_->own);
}

void PhysicsWorld::Impl::CapSpeeds() {
  float cap = settings.maxSpeed;
  // A cap of zero or less means no limit.
  if (cap <= 0) return;
  float cap2 = cap * cap;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
    b2Vec2 v = b->GetLinearVelocity();
    float l2 = v.LengthSquared();
    // Shortens the velocity and keeps its direction: with a cap of 10, a speed of 25 is multiplied
    // by 0.4.
    if (l2 > cap2) b->SetLinearVelocity((cap / std::sqrt(l2)) * v);
  }
}

namespace {
// How far a body's surface lies ahead of its centre at least: the radius of a circle around
// its centre, else nothing.
float Inset(b2Body* b) {
  float inset = 0;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    if (f->GetType() != b2Shape::e_circle) return 0;
    auto* c = static_cast<b2CircleShape*>(f->GetShape());
    // An off-centre circle counts for less: radius 0.5 with its middle 0.2 from the body's centre
    // leaves 0.3. The smallest of several circles wins, and one that does not contain the centre
    // makes the inset 0.
    float r = c->m_radius - (c->m_p - b->GetLocalCenter()).Length();
    if (r <= 0) return 0;
    inset = inset > 0 ? std::min(inset, r) : r;
  }
  return inset;
}
// Whether every shape of the body lies within `radius` of its centre.
bool IsSmall(const b2Body* b, float radius) {
  for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    if (f->GetType() != b2Shape::e_circle) return false;
    auto* c = static_cast<const b2CircleShape*>(f->GetShape());
    // Measures to the far side of the circle: radius 0.1 placed 0.05 off centre reaches 0.15. A
    // body with nothing but sensors passes as small.
    if (c->m_radius + (c->m_p - b->GetLocalCenter()).Length() > radius) return false;
  }
  return true;
}
}  // namespace

int PhysicsWorld::Impl::Substeps(float dt) const {
  int most = std::max(1, settings.substeps);
  // A `fewestSubsteps` of zero or less switches the adaptive count off, and each step then takes
  // the full number.
  int least = settings.fewestSubsteps > 0 ? std::min(settings.fewestSubsteps, most) : most;
  if (least == most) return most;
  // Larger bodies (stones, bombs, anything but a swarm of small drops) keep every substep
  // while they move: their paths decide puzzles, and there are few of them.
  const float still2 = settings.sleepSpeed * settings.sleepSpeed;
  for (Rigidbody2D* rb : bodies) {
    b2Body* b = rb->state_->motion.body;
    if (b->GetType() != b2_dynamicBody || !b->IsAwake() || b->GetLinearVelocity().LengthSquared() <= still2) continue;
    if (!IsSmall(b, settings.smallBodyRadius)) return most;
  }
  // The fastest approach between two dynamic bodies that may meet in this step: Box2D keeps
  // a contact for every pair whose boxes, stretched along their motion, overlap. `k` is that
  // speed in substep travels per step; the scan stops once it asks for the most substeps.
  float perStep = dt / settings.substepTravel;
  // The squared speed above which the result would reach `most`. With a step of 0.02 and a travel
  // of 0.1, `perStep` is 0.2, so a speed of 12 needs 2.4, rounded up to 3 substeps; with `most` at
  // 4 the scan stops above 15, or 225 squared.
  float worst2 = 0, enough2 = static_cast<float>((most - 1) * (most - 1)) / (perStep * perStep);
  for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    const b2Body* a = c->GetFixtureA()->GetBody();
    const b2Body* b = c->GetFixtureB()->GetBody();
    if (a->GetType() != b2_dynamicBody || b->GetType() != b2_dynamicBody || (!a->IsAwake() && !b->IsAwake())) continue;
    b2Vec2 d = b->GetWorldCenter() - a->GetWorldCenter();
    // The approach speed times the distance between the centres, positive while they draw nearer.
    // Leaving out the division here saves a square root per pair.
    float closing = -b2Dot(b->GetLinearVelocity() - a->GetLinearVelocity(), d);
    if (closing <= 0) continue;
    float c2 = closing * closing, l2 = d.LengthSquared();
    // Compares squared speeds with the distance multiplied across, so the division is done just
    // for a new maximum. Two centres at the same spot give a `closing` of 0 and have already been
    // skipped.
    if (c2 > worst2 * l2) {
      worst2 = c2 / l2;
      if (worst2 > enough2) return most;
    }
  }
  int need = static_cast<int>(std::ceil(std::sqrt(worst2) * perStep));
  // With no approaching pair `need` is 0 and the clamp gives `least`.
  return std::clamp(need, least, most);
}

void PhysicsWorld::Impl::RecordCentres() {
  // Marks whose start belongs to this substep. A body that was asleep or not dynamic keeps an
  // older number, and StopAtSurfaces passes it over instead of using an outdated start.
  ++substepSerial;
  for (Rigidbody2D* rb : bodies) {
    auto& s = *rb->state_;
    b2Body* b = s.motion.body;
    if (b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
    s.substepStart = FromB2(b->GetWorldCenter());
    s.substepSerial = substepSerial;
  }
}

// Without continuous collision a fast body can pass a thin pin within one substep: once its
// centre is past the pin's middle the contact pushes it out on the far side. So a centre that
// entered a static or kinematic shape in this substep is put back where the body first
// touched that shape, and loses the speed that carried it in. Box2D keeps a contact for every
// shape near a body's path (their boxes enclose the substep's sweep), so only those are cast.
void PhysicsWorld::Impl::StopAtSurfaces(float h) {
  for (b2Body* other = world.GetBodyList(); other; other = other->GetNext()) {
    if (other->GetType() == b2_dynamicBody) continue;
    b2Vec2 v = other->GetLinearVelocity();
    float w = other->GetAngularVelocity();
    bool moving = v.x != 0 || v.y != 0 || w != 0;
    b2Transform start = other->GetTransform();  // a kinematic body's pose at the substep's start
    // Works the pose back from the velocity, which stays constant for a kinematic body during the
    // substep.
    if (moving) start.Set(other->GetPosition() - h * v, other->GetAngle() - h * w);
    for (b2ContactEdge* ce = other->GetContactList(); ce; ce = ce->next) {
      b2Body* b = ce->other;
      if (b->GetType() != b2_dynamicBody) continue;
      auto* owner = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
      if (!owner || owner->state_->substepSerial != substepSerial) continue;
      b2Contact* c = ce->contact;
      if (!c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      // Read anew for each contact, since an earlier one may already have put the body back.
      b2Vec2 p1 = b->GetWorldCenter();
      b2Vec2 p0 = ToB2(owner->state_->substepStart);
      // A centre moving less than this cannot pass the middle of what it rests on.
      float inset = Inset(b);
      // A circle with an inset of 0.4 has to move at least 0.1; bodies without an inset use
      // Box2D's slop as the limit.
      float least = std::max(b2_linearSlop, 0.25f * inset);
      if ((p1 - p0).LengthSquared() < least * least) continue;
      // Carries the start point along with the moving shape, so the path can be cast against the
      // shape where it stands now. Under a platform that rose by 0.1, a start at height 1 becomes
      // 1.1.
      if (moving) p0 = b2Mul(other->GetTransform(), b2MulT(start, p0));  // the path relative to it
      bool otherIsA = c->GetFixtureA()->GetBody() == other;
      b2Fixture* f = otherIsA ? c->GetFixtureA() : c->GetFixtureB();
      b2RayCastInput in;
      in.p1 = p0;
      in.p2 = p1;
      in.maxFraction = 1;
      b2RayCastOutput out;
      // No hit means that the centre did not enter from outside. A polygon or circle that already
      // contained the start reports none either, and the contact solver handles that overlap.
      if (!f->RayCast(&out, in, otherIsA ? c->GetChildIndexA() : c->GetChildIndexB())) continue;
      b2Vec2 d = p1 - p0;
      float len = d.Length();
      // Stops the centre short of the surface by the inset, less a slop of overlap so that the
      // contact stays. A hit 0.5 along the path with an inset of 0.2 and a slop of 0.005 gives
      // 0.305. The clamp keeps the body from going behind its start.
      float back = std::clamp(out.fraction * len - inset + b2_linearSlop, 0.0f, out.fraction * len);
      // Shifts the body by the difference of the centres, because its position is its origin,
      // which need not be its centre of mass.
      b->SetTransform(b->GetPosition() + (p0 + (back / len) * d - p1), b->GetAngle());
      b2Vec2 vb = b->GetLinearVelocity();
      float into = b2Dot(vb - other->GetLinearVelocityFromWorldPoint(p0 + out.fraction * d), out.normal);
      // Removes just the part of the velocity that runs into the surface, measured against the
      // surface's own motion, so sliding goes on: (3, -5) on a still floor becomes (3, 0).
      if (into < 0) b->SetLinearVelocity(vb - into * out.normal);
    }
  }
}

// Box2D wakes a whole group of touching bodies when any of them is awake, so groups sleep
// whole: dynamic bodies slow for long enough, joined through contacts and through the
// kinematic bodies between them, none of which moves.
void PhysicsWorld::Impl::SleepSettled(float dt) {
  if (settings.sleepTime <= 0 || !settings.allowSleep) return;
  const float lin2 = settings.sleepSpeed * settings.sleepSpeed, ang = settings.sleepAngularSpeed;
  bool due = false;
  for (Rigidbody2D* rb : bodies) {
    auto& s = *rb->state_;
    b2Body* b = s.motion.body;
    if (b->GetType() != b2_dynamicBody || !b->IsAwake()) {
      s.slowFor = 0;  // a body woken later waits its full time again
      continue;
    }
    bool slow = b->GetLinearVelocity().LengthSquared() < lin2 && std::fabs(b->GetAngularVelocity()) < ang;
    s.slowFor = slow ? s.slowFor + dt : 0;
    if (s.slowFor >= settings.sleepTime) due = true;
  }
  // The search through the contacts is costly, so it waits until at least one body has been slow
  // for long enough.
  if (!due) return;
  // Shared by all searches of this call, so each body belongs to one group and is walked through
  // once.
  std::unordered_set<b2Body*> seen;
  std::vector<b2Body*>& group = groupScratch;
  std::vector<b2Body*>& stack = stackScratch;
  for (Rigidbody2D* rb : bodies) {
    b2Body* seed = rb->state_->motion.body;
    if (rb->state_->slowFor < settings.sleepTime || !seen.insert(seed).second) continue;
    group.clear();
    stack.assign(1, seed);
    bool settled = true;
    while (!stack.empty()) {
      b2Body* b = stack.back();
      stack.pop_back();
      group.push_back(b);
      if (b->GetType() == b2_dynamicBody) {
        auto* owner = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        // The walk goes on after the group has failed, so that its other bodies are marked as seen
        // and do not start the same search again.
        if (!owner || owner->state_->slowFor < settings.sleepTime) settled = false;
      } else if (b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0) {
        settled = false;  // a kinematic body on the move
      }
      for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
          continue;
        // Static bodies do not join groups; otherwise everything resting on one floor would have
        // to settle at the same time.
        if (ce->other->GetType() != b2_staticBody && seen.insert(ce->other).second) stack.push_back(ce->other);
      }
    }
    if (settled)
      for (b2Body* b : group) b->SetAwake(false);
  }
}

// ---- Impl: contacts ----

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return !Physics2D::GetIgnoreLayerCollision(ColliderOf(a)->state_->layer, ColliderOf(b)->state_->layer);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = ColliderOf(fa);
  Collider2D* cb = ColliderOf(fb);
  uint32_t sa = ca->state_->serial, sb = cb->state_->serial;
  uint64_t key = PairKey(sa, sb);
  // A collider of three pieces landing on another raises one event, at the first piece; the count
  // in `touching` drops back to zero when the last one parts.
  if (touching[key]++ > 0) return;  // another piece of the same pair already touches
  // Uses the exemption up, so if the pair parts and touches again within this step, that counts as
  // a new contact.
  if (!lingeringNow.empty() && lingeringNow.erase(key)) return;
  bool swap = sa > sb;
  Event e;
  e.key = key;
  e.a = Ref<Collider2D>(swap ? cb : ca);
  e.b = Ref<Collider2D>(swap ? ca : cb);
  e.trigger = fa->IsSensor() || fb->IsSensor();
  if (!e.trigger) {
    // Points and normal are worked out now because the contact may have changed or gone by the
    // time Dispatch runs.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
    // Box2D's normal points from its fixture A to B, and which collider is A is up to Box2D.
    // Flipping it with the swap keeps it pointing from the lower serial to the higher.
    e.normal = swap ? -FromB2(wm.normal) : FromB2(wm.normal);
  }
  // Box2D reports a new contact before solving it, so these are the speeds of the approach, not
  // those after the bounce.
  Vector2 va = FromB2(fa->GetBody()->GetLinearVelocity());
  Vector2 vb = FromB2(fb->GetBody()->GetLinearVelocity());
  e.relVelocity = swap ? va - vb : vb - va;
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  uint64_t key =
      PairKey(ColliderOf(contact->GetFixtureA())->state_->serial, ColliderOf(contact->GetFixtureB())->state_->serial);
  auto it = touching.find(key);
  if (it == touching.end()) return;
  // Other pieces of the pair still touch.
  if (--it->second > 0) return;
  touching.erase(it);
  // Also reached outside a step, when fixtures are destroyed. Only pairs parted by a rebuild are
  // remembered; a real parting is not, so the next touch raises an event.
  if (rebuilding) lingering.insert(key);
}

template <class F>
void PhysicsWorld::Impl::CallOn(const Ref<GameObject>& ref, F&& f) {
  GameObject* go = ref.get();
  if (!go || !go->activeInHierarchy()) return;
  // The scratch list works as a stack: a nested call would add above `base` and cut back to its
  // own start. The shared pointers keep components alive while handlers remove them or change the
  // object's list.
  size_t base = scratch.size();
  for (auto& c : go->components()) scratch.push_back(c);
  for (size_t i = base; i < scratch.size(); ++i) {
    // A destroyed component reads as not enabled without touching its object.
    Component* c = scratch[i].get();
    // Checked just before each call, because an earlier handler may have switched this component
    // off.
    if (c->isActiveAndEnabled()) f(c);
  }
  scratch.resize(base);
}

template <class F>
void PhysicsWorld::Impl::Notify(const Ref<Collider2D>& self, F&& f) {
  Collider2D* c = self.get();
  if (!c) return;
  // Both objects are held by Ref before the first handler runs, since that handler may destroy the
  // collider, its object or its body's.
  Ref<GameObject> go(c->gameObject());
  Rigidbody2D* rb = c->state_->attached;
  // Stays empty when the body sits on the collider's own object, whose components would otherwise
  // be called twice.
  Ref<GameObject> bodyGo(rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr);
  CallOn(go, f);
  if (bodyGo) CallOn(bodyGo, f);
}

namespace {
Collision2D MakeCollision(Collider2D* self, Collider2D* other, const Vector2* points, int count, Vector2 normal,
                          Vector2 relVelocity) {
  Collision2D col;
  col.collider = other;
  col.thisCollider = self;
  col.rigidbody = other->attachedRigidbody();
  // Names the object that carries the body, so hitting a child collider reports the object that
  // moves; a collider without a body reports its own.
  col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
  col.relativeVelocity = relVelocity;
  col.contactCount = count;
  for (int i = 0; i < count; ++i) col.contacts[i] = {points[i], normal};
  return col;
}
}  // namespace

void PhysicsWorld::Impl::Dispatch() {
  if (events.empty()) return;
  std::vector<Event> list;
  // Emptied first, so that anything recorded while handlers run waits for the next step and does
  // not disturb this loop.
  list.swap(events);
  // Makes the order of calls depend on serials instead of on Box2D's contact order. The sort is
  // stable, so std::unique below keeps the earliest touch of each pair.
  std::stable_sort(list.begin(), list.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  // A pair that touched, parted and touched again within one step enters once.
  list.erase(std::unique(list.begin(), list.end(), [](const Event& x, const Event& y) { return x.key == y.key; }),
             list.end());
  for (const Event& e : list) {
    // A handler for an earlier event may have destroyed either collider.
    if (!e.a || !e.b) continue;
    if (e.trigger) {
      Notify(e.a, [&](Component* comp) {
        if (Collider2D* other = e.b.get()) comp->OnTriggerEnter2D(other);
      });
      Notify(e.b, [&](Component* comp) {
        if (Collider2D* other = e.a.get()) comp->OnTriggerEnter2D(other);
      });
      continue;
    }
    // Normals point toward the receiving side.
    Notify(e.a, [&](Component* comp) {
      // Fetched again for every component, as the previous handler may have destroyed one of the
      // two.
      Collider2D* self = e.a.get();
      Collider2D* other = e.b.get();
      if (!self || !other) return;
      // The event's normal runs from a to b, so it is negated for a and passed as it is for b. The
      // relative velocity is the other side's minus the receiver's, so there the sign flips for b
      // instead.
      comp->OnCollisionEnter2D(MakeCollision(self, other, e.points, e.pointCount, -e.normal, e.relVelocity));
    });
    Notify(e.b, [&](Component* comp) {
      Collider2D* self = e.b.get();
      Collider2D* other = e.a.get();
      if (!self || !other) return;
      comp->OnCollisionEnter2D(MakeCollision(self, other, e.points, e.pointCount, e.normal, -e.relVelocity));
    });
  }
}

}  // namespace engine
