/*
 * Passes gravity and queries on to the current physics world, and keeps the layer switches in a
 * table of its own. Because the table lives outside any world, switches can be set before one
 * exists; a current world is told to refilter after a change. Hits resolve to the body's object
 * when the collider has a body, otherwise to the collider's own.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Bit b of row a: contacts between layers a and b are off. Process-wide on purpose.
uint32_t g_ignored[32] = {};

bool ValidLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

GameObject* RaycastHit2D::gameObject() const {
  if (!collider) return nullptr;
  Rigidbody2D* rb = collider->attachedRigidbody();
  return rb ? rb->gameObject() : collider->gameObject();
}

Transform* RaycastHit2D::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

namespace Physics2D {

Vector2 gravity() { return PhysicsWorld::Current().gravity(); }
void setGravity(Vector2 g) { PhysicsWorld::Current().SetGravity(g); }

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Warn("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
              std::to_string(layerB));
    return;
  }
  // An unchanged switch returns here and spares the world a refilter.
  if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
  if (ignore) {
    // Both rows are written so that a lookup in either order needs one row. For layers 3 and 5,
    // row 3 gets bit 5 and row 5 gets bit 3.
    g_ignored[layerA] |= 1u << layerB;
    g_ignored[layerB] |= 1u << layerA;
  } else {
    g_ignored[layerA] &= ~(1u << layerB);
    g_ignored[layerB] &= ~(1u << layerA);
  }
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->RefilterLayers(layerA, layerB);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
  // Out-of-range layers read as not ignored, which also keeps the index and shift below within
  // bounds.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (g_ignored[layerA] >> layerB) & 1u;
}

void ResetIgnoredLayerCollisions() {
  for (uint32_t& row : g_ignored) row = 0;
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) w->RefilterLayers(-1, -1);
}

std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  PhysicsWorld::Current().OverlapPointAll(point, layerMask, true, out);
  return out;
}

Collider2D* OverlapPoint(Vector2 point, int layerMask) {
  return PhysicsWorld::Current().OverlapPoint(point, layerMask, true);
}

RaycastHit2D Linecast(Vector2 from, Vector2 to, int layerMask, bool hitTriggers) {
  return PhysicsWorld::Current().Linecast(from, to, layerMask, hitTriggers);
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, bool hitTriggers) {
  Vector2 d = direction.normalized();
  // An infinite distance times a zero direction component would make the end point NaN, so a
  // finite length stands in. Direction (3, 4) with distance 10 ends at origin + (6, 8).
  if (!std::isfinite(distance)) distance = 1e4f;
  return Linecast(origin, origin + d * distance, layerMask, hitTriggers);
}

}  // namespace Physics2D

}  // namespace engine
