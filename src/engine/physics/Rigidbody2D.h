// A 2D rigid body: makes its object and the colliders on it and its children move under
// physics (dynamic), follow the transform (kinematic), or stay put (static).
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

template <>
struct EnumNames<RigidbodyType2D> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}}; }
};

namespace physics_detail {
struct BodyState {
  PhysicsWorld* world = nullptr;  // set while the body exists
  int slot = -1;
  Motion motion;
  std::vector<Collider2D*> colliders;  // colliders whose shapes sit on this body
  Vector2 velocity;                    // held while the body does not exist
  float angularVelocity = 0;           // radians per second, ditto
  float slowFor = 0;                   // seconds awake below the sleep speeds
  Vector2 substepStart;                // the centre at the start of a substep
  uint32_t substepSerial = 0;          // of that substep; an older one: not recorded
};
}  // namespace physics_detail

// The body exists while the component is enabled and its object active. Removing the
// component removes the body; its colliders then fall back to a parent's body or to static.
//
// Dynamic bodies write their pose to the transform after each step. Moving any body through
// its transform moves it: dynamic bodies jump there; kinematic and static ones are swept
// there over the next step, so they push dynamic bodies instead of passing through them
// (moves longer than PhysicsSettings::teleportDistance jump). Kinematic and static bodies
// never touch each other, nor each other's triggers. Colliders without any body behave as
// static ones.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  // A body made kinematic or static stops where it is. Contacts that already touch stay
  // quiet: no second enter notification for them.
  void setBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float g);
  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool f);
  // The body's mass. With useAutoMass the colliders' density decides instead.
  float mass() const;
  void setMass(float m);
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool a);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);

  // World position and rotation (degrees) of the body.
  Vector2 position() const;
  float rotation() const;
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Fields<Rigidbody2D>& f);

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void ApplyToBody();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  bool freezeRotation_ = false;
  Transient<physics_detail::BodyState> state_;
};

}  // namespace engine
