// The 2D physics world of an engine, on Box2D 2.4.
//
// The frame loop calls Step once per fixed step, after FixedUpdate. A step
//   1. takes in what game code did since the last step: objects moved through their
//      transforms (Transform::worldStamp), layers changed, bodies and colliders added;
//   2. advances Box2D by 2 to 4 equal substeps (see Substeps below);
//   3. writes the poses of dynamic bodies back to their transforms;
//   4. delivers OnCollisionEnter2D and OnTriggerEnter2D to the components of both objects
//      of each pair that started touching, ordered by the pair's colliders (earlier
//      created first). Only active, enabled components hear them. Handlers may destroy
//      objects or switch things off: a pair whose collider is gone is skipped, and an
//      object switched off hears nothing more.
// Headless runs are deterministic: the same inputs give the same results.
//
// Tunnelling, and the rule for level designers
// --------------------------------------------
// Box2D's continuous collision stops drops at any thickness, but in deep piles it costs
// most of the step: bench/physics_drops, 1000 drops of radius 0.1 at gravity scale 10,
// takes about 38 ms per fixed step with it, 6 ms with one plain 1/60 s step. A plain step lets
// deep piles squeeze to about half their volume, and 200 drops that fall 10 units at
// gravity scale 10 go through pins even 0.5 units thick: a drop passes a pin when, in one
// step, its centre moves past the pin's middle. So we run without continuous collision,
// cap body speed at 40 units/s (water at gravity scale 10 reaches it after a fall of 8
// units), split each fixed step into substeps (piles keep their real volume), and stop a
// centre that enters a static or kinematic shape within a substep where its body first
// touched that shape (PhysicsSettings::stopAtSurfaces): the 200-drop column holds on a pin
// 0.02 thick, a fast drop on an edge, and even one plain step without the cap holds the
// column. Level designers may use any pin thickness; pins between dynamic bodies (a stone
// on water) still want thickness, as drops may close in on them by 0.12 units a substep.
//
// Substeps
// --------
// A step takes 4 substeps while two dynamic bodies close in on each other faster than 0.12
// units per substep at 2 (14 units/s; Box2D's contacts name the pairs that may meet), or
// while any body larger than a drop (radius over 0.15) moves: the paths of stones and bombs
// decide puzzles, and there are few of them. Otherwise, drops falling together or a pile
// settling, it takes 2 or 3. In bench/physics_drops this takes the 200-drop column's first
// second from 5.5 M to 4.2 M instructions a frame (a tenth of that from one position
// iteration in the substeps after a step's first). At least 3 kept every level but cost
// 4.8 M; 2 to 4 for every body lost level 32's bomb its target.
//
// Slower drops need less: lava (gravity scale 4) stays under the cap in our 10 x 18 levels,
// and drops at gravity scale 1 fall at most 19 units/s. Sliding pins are no risk: at 25
// units/s a pin moves 0.1 units per substep and pushes what it meets.
// Spawn grids with a tiny deterministic jitter (or offset every other row): an exact grid
// of drops can stand still as towers, since nothing pushes them sideways.
//
// Sleeping
// --------
// A settled pile sleeps (see PhysicsSettings::sleepSpeed) and costs next to nothing until
// something wakes it: a body that touches it moving (a pin pulled, a stone or bomb landing,
// lava arriving), a body or collider it touches going away or jumping, a layer switch, a
// change of gravity, or a velocity or force given to one of it. In bench/physics_drops the
// 1000-drop pile trembles at up to 0.4 units/s for seconds after it has settled, and
// sleeps 4 s after its drop with its height unchanged: 0.5 units/s for 0.5 s. Fewer
// iterations per substep (2/1) were measured too: they cost a level its win.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// Definition struct: change a field and hand it to PhysicsWorld::SetSettings.
struct PhysicsSettings {
  int substeps = 4;                 // Box2D steps per fixed step, at most
  int fewestSubsteps = 2;           // at least; 0: always `substeps`
  float substepTravel = 0.12f;      // the most two dynamic bodies may close in on each other per substep
  float smallBodyRadius = 0.15f;    // a moving body whose shapes reach further takes every substep
  int velocityIterations = 3;       // per substep
  int positionIterations = 2;       // in a step's first substep
  int laterPositionIterations = 1;  // in the substeps after it
  bool continuous = false;          // Box2D's continuous collision against static and kinematic bodies
  float maxSpeed = 40;              // cap on dynamic body speed in units/s; 0: none
  bool stopAtSurfaces = true;       // a fast centre stops where it meets a static or kinematic shape
  float teleportDistance = 2;       // kinematic and static moves longer than this per step jump
  bool allowSleep = true;
  // Settled bodies sleep: when every body of a group that touches (dynamic bodies and the
  // kinematic ones between them) has stayed under both speeds for sleepTime, the group
  // sleeps. Box2D's own rule (0.01 units/s) never holds for piles at high gravity, whose
  // drops keep trembling. sleepTime 0 leaves only Box2D's rule.
  float sleepSpeed = 0.5f;         // units/s
  float sleepAngularSpeed = 6.0f;  // radians/s
  float sleepTime = 0.5f;          // seconds
};

class PhysicsWorld : public CurrentInstance<PhysicsWorld> {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of `dt` seconds, then the contact notifications.
  void Step(float dt);

  const PhysicsSettings& settings() const;
  void SetSettings(const PhysicsSettings& s);
  Vector2 gravity() const;
  void SetGravity(Vector2 g);

  // See Physics2D.h for the order.
  void OverlapPointAll(Vector2 point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out) const;
  Collider2D* OverlapPoint(Vector2 point, int layerMask, bool hitTriggers) const;
  RaycastHit2D Linecast(Vector2 from, Vector2 to, int layerMask, bool hitTriggers) const;

  int bodyCount() const;     // Box2D bodies, static ones included
  int contactCount() const;  // Box2D contacts (touching or not)
  int awakeBodyCount() const;

  // Re-evaluates contacts between these layers after the layer switches changed.
  void RefilterLayers(int layerA, int layerB);

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
