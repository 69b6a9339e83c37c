/*
 * Ties collider components to the physics world and turns their designer values into local shapes.
 * Enabling registers a collider with the current world; from then on its state holds that world,
 * and setters use it to ask for a rebuild. The box, circle, polygon and edge classes differ in the
 * shapes they append, while queries read the fixtures physics made from them.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::Shape;

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl_->AddCollider(this);
}

void Collider2D::OnDisable() {
  // Uses the world recorded in the state, not the current one, so removal reaches the world that
  // holds this collider.
  if (PhysicsWorld* w = state_->world) w->impl_->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
  if (PhysicsWorld* w = state_->world) w->impl_->Rebuild(this, true);
}

void Collider2D::setIsTrigger(bool t) {
  // Setting the same value again must not rebuild, or existing overlaps would be reported a second
  // time.
  if (isTrigger_ == t) return;
  isTrigger_ = t;
  // A collider turned into a trigger (or back) reports what it overlaps afresh.
  if (PhysicsWorld* w = state_->world) w->impl_->Rebuild(this, false);
}

void Collider2D::setOffset(Vector2 o) {
  offset_ = o;
  ShapeChanged();
}
void Collider2D::setFriction(float f) {
  friction_ = f;
  ShapeChanged();
}
void Collider2D::setBounciness(float b) {
  bounciness_ = b;
  ShapeChanged();
}
void Collider2D::setDensity(float d) {
  density_ = d;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While registered, the body physics attached is returned; otherwise the parents are searched on
  // each call.
  if (state_.value.world) return state_.value.attached;
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  for (b2Fixture* f : state_.value.fixtures)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

Vector2 Collider2D::boundsCenter() const {
  // A default b2AABB holds uninitialised corners, so the first box is assigned and only later ones
  // are combined. Boxes spanning x 0..2 and 4..6 combine to 0..6, centre 3.
  bool any = false;
  b2AABB box;
  for (b2Fixture* f : state_.value.fixtures) {
    b2Transform xf = f->GetBody()->GetTransform();
    // A chain shape has one child per segment, each with its own box.
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB b;
      f->GetShape()->ComputeAABB(&b, xf, i);
      if (any)
        box.Combine(b);
      else
        box = b;
      any = true;
    }
  }
  if (!any) return transform()->position().xy();
  return FromB2(box.GetCenter());
}

// ---- shapes ----

void BoxCollider2D::setSize(Vector2 s) {
  size_ = s;
  ShapeChanged();
}

void BoxCollider2D::LocalShapes(std::vector<Shape>& out) const {
  // Corners run counter-clockwise from the lower left: size (2, 1) with offset (1, 0) gives (0,
  // -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
  float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  Shape s;
  s.kind = Shape::Polygon;
  s.points = {offset_ + Vector2{-hx, -hy}, offset_ + Vector2{hx, -hy}, offset_ + Vector2{hx, hy},
              offset_ + Vector2{-hx, hy}};
  out.push_back(std::move(s));
}

void BoxCollider2D::Reflect(Fields<BoxCollider2D>& f) {
  ReflectCollider(f);
  f("size", &BoxCollider2D::size_);
}

void CircleCollider2D::setRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CircleCollider2D::LocalShapes(std::vector<Shape>& out) const {
  Shape s;
  s.kind = Shape::Circle;
  s.center = offset_;
  s.radius = radius_;
  out.push_back(std::move(s));
}

void CircleCollider2D::Reflect(Fields<CircleCollider2D>& f) {
  ReflectCollider(f);
  f("radius", &CircleCollider2D::radius_);
}

void PolygonCollider2D::setPoints(std::vector<Vector2> p) {
  points_ = std::move(p);
  ShapeChanged();
}

void PolygonCollider2D::LocalShapes(std::vector<Shape>& out) const {
  Shape s;
  s.kind = Shape::Polygon;
  for (Vector2 p : points_) s.points.push_back(p + offset_);
  out.push_back(std::move(s));
}

void PolygonCollider2D::Reflect(Fields<PolygonCollider2D>& f) {
  ReflectCollider(f);
  f("points", &PolygonCollider2D::points_);
}

void EdgeCollider2D::setPoints(std::vector<Vector2> p) {
  points_ = std::move(p);
  ShapeChanged();
}

void EdgeCollider2D::LocalShapes(std::vector<Shape>& out) const {
  Shape s;
  s.kind = Shape::Edge;
  for (Vector2 p : points_) s.points.push_back(p + offset_);
  out.push_back(std::move(s));
}

void EdgeCollider2D::Reflect(Fields<EdgeCollider2D>& f) {
  ReflectCollider(f);
  f("points", &EdgeCollider2D::points_);
}

Transform* Collision2D::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
