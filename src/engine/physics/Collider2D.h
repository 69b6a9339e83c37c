// 2D colliders: the shapes physics sees on a scene object, and the contact data handed to
// components after each physics step.
//
// A collider is sized by its object's world scale and placed by its world transform. It
// moves with the nearest Rigidbody2D on its object or a parent; without one it is static.
// Its shapes exist only while the collider is enabled and its object is active. Contacts
// between layers come from the object's layer (see Physics2D::IgnoreLayerCollision).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

namespace physics_detail {

// A shape in the collider object's local space, before scaling and placing.
struct Shape {
  enum Kind : uint8_t { Circle, Polygon, Edge };
  Kind kind = Circle;
  Vector2 center;               // Circle
  float radius = 0;             // Circle
  std::vector<Vector2> points;  // Polygon (any simple outline) or Edge (open chain)
};

// 2D placement: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// Where physics last put a Box2D body, and a move of it in progress.
struct Motion {
  b2Body* body = nullptr;
  uint32_t stamp = 0;   // the transform's world stamp when last in sync
  Vector2 pos;          // pose when last in sync
  float angle = 0;      // radians
  bool fresh = true;    // created since the last step: moves are placements, not sweeps
  bool driven = false;  // swept toward the target during the current step
  Vector2 target;
  float targetAngle = 0;
  Vector2 keepVelocity;  // velocities to restore after a sweep
  float keepAngular = 0;
};

struct ColliderState {
  PhysicsWorld* world = nullptr;  // set while registered
  int slot = -1;
  uint32_t serial = 0;  // creation order among colliders, for stable orders
  Rigidbody2D* attached = nullptr;
  Motion own;  // the static body of a collider without a Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  Affine2 placed;  // local-to-body placement of the current fixtures
  uint32_t stamp = 0;
  int layer = 0;
};

}  // namespace physics_detail

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool t);
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 o);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  float density() const { return density_; }
  void setDensity(float d);

  // The body this collider moves with (on its object or the nearest parent), or null.
  Rigidbody2D* attachedRigidbody() const;
  // True when the world point lies inside this collider as physics placed it. Edges have
  // no inside.
  bool OverlapPoint(Vector2 point) const;
  // Centre of the placed shapes' bounding box in world space (the object's position when
  // the collider is not placed).
  Vector2 boundsCenter() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  // Appends this collider's shapes in its object's local space, offset applied.
  virtual void LocalShapes(std::vector<physics_detail::Shape>& out) const = 0;
  // Rebuilds the shapes after a designer value changed at run time.
  void ShapeChanged();

  template <class T>
  static void ReflectCollider(Fields<T>& f) {
    f("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger_));
    f("offset", static_cast<Vector2 T::*>(&Collider2D::offset_));
    f("friction", static_cast<float T::*>(&Collider2D::friction_));
    f("bounciness", static_cast<float T::*>(&Collider2D::bounciness_));
    f("density", static_cast<float T::*>(&Collider2D::density_));
  }

  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

 private:
  friend class PhysicsWorld;
  Transient<physics_detail::ColliderState> state_;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void setSize(Vector2 s);
  static void Reflect(Fields<BoxCollider2D>& f);

 protected:
  void LocalShapes(std::vector<physics_detail::Shape>& out) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  // Scaled by the larger of the object's world x and y scale.
  float radius() const { return radius_; }
  void setRadius(float r);
  static void Reflect(Fields<CircleCollider2D>& f);

 protected:
  void LocalShapes(std::vector<physics_detail::Shape>& out) const override;

 private:
  float radius_ = 0.5f;
};

// A closed outline of three or more points; concave outlines are split into triangles.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> p);
  static void Reflect(Fields<PolygonCollider2D>& f);

 protected:
  void LocalShapes(std::vector<physics_detail::Shape>& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open chain of segments, solid from both sides and without thickness: a drop that
// moves past its line in one step goes through (see the rule in PhysicsWorld.h).
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void setPoints(std::vector<Vector2> p);
  static void Reflect(Fields<EdgeCollider2D>& f);

 protected:
  void LocalShapes(std::vector<physics_detail::Shape>& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// One point where two colliders touch.
struct ContactPoint2D {
  Vector2 point;   // world space
  Vector2 normal;  // unit, pointing from the other collider toward this one
};

// What a component hears in OnCollisionEnter2D. The data is transient: do not store it,
// keep Refs to the objects instead.
struct Collision2D {
  // The other object: the object of the other collider's Rigidbody2D when it has one,
  // else the other collider's own object.
  GameObject* gameObject = nullptr;
  Collider2D* collider = nullptr;      // the other collider
  Rigidbody2D* rigidbody = nullptr;    // the other collider's body, or null
  Collider2D* thisCollider = nullptr;  // this side's collider
  // The other body's velocity minus this body's, when they first touched.
  Vector2 relativeVelocity;
  int contactCount = 0;
  ContactPoint2D contacts[2];

  Transform* transform() const;
  ContactPoint2D GetContact(int i) const { return contacts[i]; }
};

}  // namespace engine
