/*
 * Keeps a body's settings in the component's fields and passes them on to the Box2D body while
 * there is one, so they can be set at any time. OnEnable has the current world create that body
 * and OnDisable has it removed; state_ records the world and body in between. Without a body,
 * velocities wait in state_ and the pose is read from the transform.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->impl_->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  // The world that holds the body is asked, as the current one may be another by now.
  if (PhysicsWorld* w = state_->world) w->impl_->RemoveBody(this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  bodyType_ = t;
  if (PhysicsWorld* w = state_->world) w->impl_->ApplyBodyType(this);
}

void Rigidbody2D::setGravityScale(float g) {
  gravityScale_ = g;
  if (b2Body* b = state_->motion.body) {
    b->SetGravityScale(g);
    // Box2D does not wake a body when its gravity scale changes; a sleeping one would stay put.
    b->SetAwake(true);
  }
}

Vector2 Rigidbody2D::velocity() const {
  b2Body* b = state_.value.motion.body;
  return b ? FromB2(b->GetLinearVelocity()) : state_.value.velocity;
}

void Rigidbody2D::setVelocity(Vector2 v) {
  if (b2Body* b = state_->motion.body)
    b->SetLinearVelocity(ToB2(v));
  else
    state_->velocity = v;
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = state_.value.motion.body;
  // Both sources are in radians per second: 90 degrees per second is held as about 1.571.
  return (b ? b->GetAngularVelocity() : state_.value.angularVelocity) * Mathf::Rad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a fixed-rotation body that is given a spin.
  float w = freezeRotation_ ? 0 : degreesPerSecond * Mathf::Deg2Rad;
  if (b2Body* b = state_->motion.body)
    b->SetAngularVelocity(w);
  else
    state_->angularVelocity = w;
}

void Rigidbody2D::setFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (b2Body* b = state_->motion.body) {
    b->SetFixedRotation(f);
    // Changing the flag makes Box2D recompute the mass from fixture densities, so a mass set by
    // hand must be applied again afterwards.
    state_->world->impl_->UpdateMass(this);
  }
}

float Rigidbody2D::mass() const {
  b2Body* b = state_.value.motion.body;
  // Box2D gives kinematic and static bodies zero mass, so those report the field.
  return b && b->GetType() == b2_dynamicBody ? b->GetMass() : mass_;
}

void Rigidbody2D::setMass(float m) {
  mass_ = m;
  if (PhysicsWorld* w = state_->world) w->impl_->UpdateMass(this);
}

void Rigidbody2D::setUseAutoMass(bool a) {
  useAutoMass_ = a;
  if (PhysicsWorld* w = state_->world) w->impl_->UpdateMass(this);
}

void Rigidbody2D::setDrag(float d) {
  drag_ = d;
  if (b2Body* b = state_->motion.body) b->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = d;
  if (b2Body* b = state_->motion.body) b->SetAngularDamping(d);
}

Vector2 Rigidbody2D::position() const {
  if (b2Body* b = state_.value.motion.body) return FromB2(b->GetPosition());
  return transform()->position().xy();
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = state_.value.motion.body) return b->GetAngle() * Mathf::Rad2Deg;
  Vector3 r = transform()->rotation() * Vector3::right();
  // After a quarter turn, right is (0, 1) and this gives 90. Results stay within -180 to 180,
  // while a Box2D angle keeps counting full turns.
  return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  b2Body* b = state_->motion.body;
  // Unlike a velocity, a force given without a body is dropped, not held.
  if (!b) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    b->ApplyForceToCenter(ToB2(force), true);
}

bool Rigidbody2D::IsAwake() const {
  b2Body* b = state_.value.motion.body;
  return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = state_->motion.body) b->SetAwake(true);
}

void Rigidbody2D::Reflect(Fields<Rigidbody2D>& f) {
  f("bodyType", &Rigidbody2D::bodyType_);
  f("mass", &Rigidbody2D::mass_);
  f("useAutoMass", &Rigidbody2D::useAutoMass_);
  f("drag", &Rigidbody2D::drag_);
  f("angularDrag", &Rigidbody2D::angularDrag_);
  f("gravityScale", &Rigidbody2D::gravityScale_);
  f("freezeRotation", &Rigidbody2D::freezeRotation_);
}

}  // namespace engine
