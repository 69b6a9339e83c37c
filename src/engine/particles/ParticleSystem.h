// Particle systems: emission, lifetime, gravity, collisions against 2D colliders, and the
// live particles for game code and the renderer.
//
// The settings are grouped like a designer sees them (main, emission, shape, collision,
// renderer) and can be changed at any time. Particles live in world space: once emitted
// they do not follow the system's object. Random choices come from a generator seeded from
// the engine's random numbers at each Play, so a headless run repeats exactly.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace engine {

class Collider2D;
class ParticleWorld;

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;  // units per second
  float startLifetime = 1;
  // Seconds left. A particle written back with 0 or less is removed.
  float remainingLifetime = 1;
  float startSize = 1;  // diameter in world units
  Color startColor;
  uint32_t randomSeed = 0;
  // What the renderer draws now.
  float size() const { return startSize; }
  Color color() const { return startColor; }
};

// One particle meeting a collider in the last update.
struct ParticleCollisionEvent {
  Vector3 intersection;  // where the particle met the collider; always set (z: the particle's)
  Vector3 normal;        // the collider's surface normal there
  Vector3 velocity;      // the particle's velocity as it arrived
  // The collider that was hit. Transient: valid during the frame of the update.
  Collider2D* collider = nullptr;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  int cycles = 1;  // how many times, `interval` apart
  float interval = 0.01f;
  static void Reflect(Fields<ParticleBurst>& f);
};

enum class ParticleShapeType { Cone = 0, Circle = 1 };

template <>
struct EnumNames<ParticleShapeType> {
  static std::vector<std::pair<std::string, int>> Get() { return {{"Cone", 0}, {"Circle", 1}}; }
};

struct ParticleMain {
  float duration = 5;  // one cycle of emission, seconds
  bool looping = true;
  bool playOnAwake = true;  // play each time the system is switched on
  float startDelay = 0;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor;
  float gravityModifier = 0;  // times the physics gravity
  int maxParticles = 1000;
  static void Reflect(Fields<ParticleMain>& f);
};

struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  static void Reflect(Fields<ParticleEmission>& f);
};

// Cone: from a line of `radius` either side of the object across its up direction, heading
// up, fanned out to `angle` degrees at the ends. Circle: from anywhere inside a circle of
// `radius`, heading away from its centre, within `arc` degrees counter-clockwise from the
// object's right. The radius scales with the larger of the object's world x and y scale.
struct ParticleShape {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25;
  float radius = 1;
  float arc = 360;
  static void Reflect(Fields<ParticleShape>& f);
};

// Particles that meet a (non-trigger) collider on the `collidesWith` layers bounce off it:
// the speed along the surface normal is multiplied by `bounce`, the whole speed by
// 1 - `dampen`, and the particle loses `lifetimeLoss` of its start lifetime (1: it dies).
struct ParticleCollision {
  bool enabled = false;
  int collidesWith = -1;  // layer mask
  float bounce = 1;
  float dampen = 0;
  float lifetimeLoss = 0;
  float radiusScale = 1;  // particle radius = size / 2 * radiusScale
  // OnParticleCollision goes to the hit object and to this system's object.
  bool sendCollisionMessages = true;
  static void Reflect(Fields<ParticleCollision>& f);
};

// What the renderer needs besides the particles.
struct ParticleRenderer {
  std::string sprite = "particle";  // procedural sprite name
  int sortingOrder = 0;
  static void Reflect(Fields<ParticleRenderer>& f);
};

namespace particles_detail {
struct SystemState {
  ParticleWorld* world = nullptr;  // set while the system is switched on
  std::vector<Particle> particles;
  bool playing = false;
  bool emitting = false;
  float time = 0;       // into the current cycle
  float delayLeft = 0;  // of the start delay
  float rateCarry = 0;  // fraction of a particle owed by the emission rate
  Rng rng{1};
  bool seeded = false;
  struct Hit {
    int object;  // index into hitObjects
    ParticleCollisionEvent event;
  };
  std::vector<Hit> hits;                    // of the last update
  std::vector<Ref<GameObject>> hitObjects;  // distinct hit objects, first hit first
};
}  // namespace particles_detail

class ParticleSystem : public Component {
 public:
  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleCollision collision;
  ParticleRenderer renderer;

  // Starts emitting from the beginning of a cycle; a playing system carries on. Particles
  // already alive stay. A system that is switched off ignores it.
  void Play(bool withChildren = true);
  // Stops emitting. Live particles play out unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Playing: emitting, or a finished cycle whose particles are still alive.
  bool isPlaying() const { return state_.value.playing; }
  bool isEmitting() const { return state_.value.emitting; }
  int particleCount() const { return static_cast<int>(state_.value.particles.size()); }
  // Seconds into the current cycle.
  float time() const { return state_.value.time; }

  // Copies the live particles into `out`; returns how many.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles by the first `count` of `in` (all when count < 0); those with
  // no remaining lifetime are dropped.
  void SetParticles(const std::vector<Particle>& in, int count = -1);
  // The live particles, for the renderer.
  const std::vector<Particle>& particles() const { return state_.value.particles; }

  // The collisions of the last update with `other` (a hit collider's body object, or the
  // collider's own object when it has no body). Returns how many were put in `out`.
  int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Fields<ParticleSystem>& f);

 private:
  friend class ParticleWorld;
  void Simulate(float dt);
  void RunEmission(float dt);
  void EmitBursts(float from, float to);
  void EmitOne();
  void Collide(Particle& p, Vector3 from, Vector3 to);
  void Seed();

  Transient<particles_detail::SystemState> state_;
};

}  // namespace engine
