/*
 * Ties each physics component type to a string in the component registry; scenes refer to types by
 * these strings, so renaming one breaks them.
 */
#include "engine/physics/Register.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Add<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Add<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Add<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Add<PolygonCollider2D>("PolygonCollider2D");
  ComponentRegistry::Add<EdgeCollider2D>("EdgeCollider2D");
}

}  // namespace engine
