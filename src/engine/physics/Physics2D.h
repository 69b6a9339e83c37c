// The game's view of 2D physics: gravity, the per-layer contact switches and queries.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vector2 point;                   // world space
  Vector2 normal;                  // surface normal at the point
  float fraction = 0;              // along the cast, 0..1
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
  Transform* transform() const;
};

namespace Physics2D {

constexpr int kAllLayers = -1;

// Gravity of the running engine's physics world; (0, -9.81) unless changed.
Vector2 gravity();
void setGravity(Vector2 g);

// Switches contacts between two layers (0..31) off or back on, triggers included. The
// switch belongs to the process: it holds across scene loads and for every later engine.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Switches every layer pair back on. For tests.
void ResetIgnoredLayerCollisions();

// Every collider at a world point, triggers included, on the layers in `layerMask` (bit n
// is layer n). Order: by the collider object's instance id, oldest first (scene objects in
// file order come before objects copied later), then by the order the colliders on one
// object were first switched on.
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
// The first collider of OverlapPointAll, or null.
Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);

// The nearest collider along a line, triggers included unless `hitTriggers` is false.
RaycastHit2D Linecast(Vector2 from, Vector2 to, int layerMask = kAllLayers, bool hitTriggers = true);
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask = kAllLayers,
                     bool hitTriggers = true);

}  // namespace Physics2D

}  // namespace engine
