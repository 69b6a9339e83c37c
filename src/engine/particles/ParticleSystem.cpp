/*
 * Runs 2D particle effects: emission over time and in bursts, movement under gravity, and
 * collisions with the physics world. Enabling registers the system with the ParticleWorld, and
 * Play starts a cycle. Each Simulate step then emits, moves and collides the particles and drops
 * the dead ones. Collisions are kept as hits that index a list of struck objects; both lists last
 * until the next Simulate, so GetCollisionEvents must be read before then. Random choices come
 * from the system's own generator, seeded from the World.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
// Counter-clockwise: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
  float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void ParticleBurst::Reflect(Fields<ParticleBurst>& f) {
  f("time", &ParticleBurst::time);
  f("count", &ParticleBurst::count);
  f("cycles", &ParticleBurst::cycles);
  f("interval", &ParticleBurst::interval);
}

void ParticleMain::Reflect(Fields<ParticleMain>& f) {
  f("duration", &ParticleMain::duration);
  f("looping", &ParticleMain::looping);
  f("playOnAwake", &ParticleMain::playOnAwake);
  f("startDelay", &ParticleMain::startDelay);
  f("startLifetime", &ParticleMain::startLifetime);
  f("startSpeed", &ParticleMain::startSpeed);
  f("startSize", &ParticleMain::startSize);
  f("startColor", &ParticleMain::startColor);
  f("gravityModifier", &ParticleMain::gravityModifier);
  f("maxParticles", &ParticleMain::maxParticles);
}

void ParticleEmission::Reflect(Fields<ParticleEmission>& f) {
  f("enabled", &ParticleEmission::enabled);
  f("rateOverTime", &ParticleEmission::rateOverTime);
  f("bursts", &ParticleEmission::bursts);
}

void ParticleShape::Reflect(Fields<ParticleShape>& f) {
  f("enabled", &ParticleShape::enabled);
  f("shapeType", &ParticleShape::shapeType);
  f("angle", &ParticleShape::angle);
  f("radius", &ParticleShape::radius);
  f("arc", &ParticleShape::arc);
}

void ParticleCollision::Reflect(Fields<ParticleCollision>& f) {
  f("enabled", &ParticleCollision::enabled);
  f("collidesWith", &ParticleCollision::collidesWith);
  f("bounce", &ParticleCollision::bounce);
  f("dampen", &ParticleCollision::dampen);
  f("lifetimeLoss", &ParticleCollision::lifetimeLoss);
  f("radiusScale", &ParticleCollision::radiusScale);
  f("sendCollisionMessages", &ParticleCollision::sendCollisionMessages);
}

void ParticleRenderer::Reflect(Fields<ParticleRenderer>& f) {
  f("sprite", &ParticleRenderer::sprite);
  f("sortingOrder", &ParticleRenderer::sortingOrder);
}

// Only the settings are listed; the running state in state_ is not.
void ParticleSystem::Reflect(Fields<ParticleSystem>& f) {
  f("main", &ParticleSystem::main);
  f("emission", &ParticleSystem::emission);
  f("shape", &ParticleSystem::shape);
  f("collision", &ParticleSystem::collision);
  f("renderer", &ParticleSystem::renderer);
}

// ---- lifecycle ----

void ParticleSystem::OnEnable() {
  ParticleWorld* world = ParticleWorld::CurrentOrNull();
  if (!world) return;
  // The world must be set before Play, which skips any system without one.
  state_->world = world;
  state_->world->Add(this);
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  auto& s = *state_;
  // Unregisters while the pointer is still known. With it null, Play does nothing until the system
  // is enabled again.
  if (s.world) s.world->Remove(this);
  s.world = nullptr;
  s.particles.clear();
  s.hits.clear();
  s.hitObjects.clear();
  s.playing = s.emitting = false;
}

void ParticleSystem::Seed() {
  World* w = World::CurrentOrNull();
  // Two 32-bit draws make one 64-bit seed. They come from the World's shared generator, so effects
  // repeat along with it, and each seeding shifts its later draws. Without a World the seed is
  // fixed.
  uint64_t hi = w ? w->random().NextU32() : 1, lo = w ? w->random().NextU32() : 2;
  state_->rng.Seed((hi << 32) | lo);
  state_->seeded = true;
}

// ---- control ----

void ParticleSystem::Play(bool withChildren) {
  std::vector<ParticleSystem*> list{this};
  if (withChildren && gameObject()) gameObject()->GetComponentsInChildren<ParticleSystem>(list);
  for (ParticleSystem* ps : list) {
    auto& s = *ps->state_;
    // Tests emitting rather than playing, so a one-shot effect can restart while particles of its
    // last cycle are still alive; those stay.
    if (!s.world || s.emitting) continue;  // switched off, or already running
    ps->Seed();
    s.playing = s.emitting = true;
    s.time = 0;
    s.delayLeft = ps->main.startDelay;
    s.rateCarry = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  std::vector<ParticleSystem*> list{this};
  if (withChildren && gameObject()) gameObject()->GetComponentsInChildren<ParticleSystem>(list);
  for (ParticleSystem* ps : list) {
    auto& s = *ps->state_;
    // Particles left alive are not frozen: Simulate ages and moves them without looking at
    // playing.
    s.playing = s.emitting = false;
    if (clear) s.particles.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  std::vector<ParticleSystem*> list{this};
  if (withChildren && gameObject()) gameObject()->GetComponentsInChildren<ParticleSystem>(list);
  for (ParticleSystem* ps : list) ps->state_->particles.clear();
}

void ParticleSystem::Emit(int count) {
  // Works without Play and ignores emission.enabled, so the generator may still need its first
  // seed. The maxParticles limit still holds.
  if (!state_->seeded) Seed();
  for (int i = 0; i < count; ++i) EmitOne();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = state_.value.particles;
  return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // A negative count takes the whole list, and one beyond its size is cut down. Dead particles are
  // skipped and do not use up maxParticles.
  size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
  auto& list = state_->particles;
  list.clear();
  for (size_t i = 0; i < n && static_cast<int>(list.size()) < main.maxParticles; ++i)
    if (in[i].remainingLifetime > 0) list.push_back(in[i]);
}

int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  const auto& s = state_.value;
  for (size_t i = 0; i < s.hitObjects.size(); ++i) {
    // A null object matches nothing, so the result is empty.
    if (!other || s.hitObjects[i].get() != other) continue;
    for (const auto& h : s.hits)
      if (h.object == static_cast<int>(i)) out.push_back(h.event);
  }
  return static_cast<int>(out.size());
}

// ---- simulation ----

void ParticleSystem::Simulate(float dt) {
  auto& s = *state_;
  // Cleared before the dt test, so a step of zero length does not report the previous step's hits
  // again.
  s.hits.clear();
  s.hitObjects.clear();
  if (dt <= 0) return;
  // Emits before moving, so new particles already age and travel by this step's full dt.
  if (s.emitting) RunEmission(dt);
  Vector2 g = Vector2{0, -9.81f};
  if (PhysicsWorld* w = PhysicsWorld::CurrentOrNull()) g = w->gravity();
  Vector3 dv = Vector3(g) * (main.gravityModifier * dt);
  // Survivors are packed to the front in place, keeping their order; keep never passes i, so no
  // unread particle is overwritten.
  size_t keep = 0;
  for (size_t i = 0; i < s.particles.size(); ++i) {
    Particle p = s.particles[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    p.velocity += dv;
    // Uses the velocity already changed by gravity: from rest with dv.y = -0.981 and dt = 0.1, y
    // falls by 0.0981.
    Vector3 from = p.position, to = from + p.velocity * dt;
    if (collision.enabled)
      Collide(p, from, to);
    else
      p.position = to;
    if (p.remainingLifetime <= 0) continue;  // died on impact; the hit still counts
    s.particles[keep++] = p;
  }
  s.particles.resize(keep);
  // A finished cycle stays playing until its last particle is gone.
  if (s.playing && !s.emitting && s.particles.empty()) s.playing = false;
}

void ParticleSystem::RunEmission(float dt) {
  auto& s = *state_;
  if (s.delayLeft > 0) {
    // The part of the step left after the delay still emits: a delay of 0.03 and a dt of 0.05
    // leave 0.02.
    float used = std::min(s.delayLeft, dt);
    s.delayLeft -= used;
    dt -= used;
    if (dt <= 0) return;
  }
  // Must stay above zero, or the loop below would never use up t.
  float duration = std::max(main.duration, 1e-3f);
  if (emission.enabled) {
    // Keeps the fraction for later steps: a rate of 25 and dt of 0.1 give 2.5, so 2 are emitted
    // and 0.5 carries over; the next step reaches 3 and emits 3.
    s.rateCarry += std::max(emission.rateOverTime, 0.0f) * dt;
    int n = static_cast<int>(std::floor(s.rateCarry));
    s.rateCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne();
  }
  float t = s.time + dt;
  // A step crossing the end of a cycle is split. With duration 1, time 0.9 and dt 0.3, bursts are
  // checked over 0.9 to 1.0, then over 0 to 0.2 of the next cycle if looping.
  EmitBursts(s.time, std::min(t, duration));
  while (t >= duration) {
    if (!main.looping) {
      s.emitting = false;
      t = duration;
      break;
    }
    t -= duration;
    EmitBursts(0, std::min(t, duration));
  }
  s.time = t;
}

void ParticleSystem::EmitBursts(float from, float to) {
  if (!emission.enabled) return;
  for (const ParticleBurst& b : emission.bursts)
    for (int k = 0; k < std::max(b.cycles, 1); ++k) {
      float at = b.time + k * b.interval;
      // The start is included and the end is not, so a burst on the boundary of two steps fires
      // once. Time 0.5, interval 0.25 and 3 cycles give 0.5, 0.75 and 1.0; in a cycle of duration
      // 1 the last never fires.
      if (at >= from && at < to)
        for (int i = 0; i < b.count; ++i) EmitOne();
    }
}

void ParticleSystem::EmitOne() {
  auto& s = *state_;
  // At the limit new particles are dropped silently, not queued.
  if (static_cast<int>(s.particles.size()) >= main.maxParticles) return;
  Transform* t = transform();
  Vector3 origin = t->position();
  Vector2 up = t->up().xy().normalized();
  // The up axis can vanish in the XY plane, for instance when it points along z; a direction is
  // still needed.
  if (up == Vector2{}) up = {0, 1};
  Vector2 right{up.y, -up.x};
  Vector3 ls = t->lossyScale();
  // The larger axis scale counts, without its sign, so mirrored objects keep a positive radius.
  float radius = shape.radius * std::max(std::fabs(ls.x), std::fabs(ls.y));
  Vector2 pos = origin.xy(), dir = up;
  if (shape.enabled) {
    if (shape.shapeType == ParticleShapeType::Cone) {
      // Particles further out along the base lean further out.
      float u = s.rng.Range(-1.0f, 1.0f);
      pos += right * (u * radius);
      // Negative because positive u lies to the right and leaning right is clockwise: u = 0.5 with
      // angle 30 leans 15 degrees right.
      dir = Rotate(up, -u * shape.angle);
    } else {
      float a = s.rng.Range(0.0f, shape.arc);
      Vector2 out = Rotate(right * -1.0f, 180 + a);  // `a` degrees counter-clockwise from right
      // The square root spreads particles evenly over the area instead of crowding the centre: a
      // draw of 0.25 lands at half the radius.
      pos += out * (radius * std::sqrt(s.rng.value()));
      dir = out;
    }
  }
  Particle p;
  p.position = {pos.x, pos.y, origin.z};
  p.velocity = Vector3(dir * main.startSpeed);
  p.startLifetime = p.remainingLifetime = main.startLifetime;
  p.startSize = main.startSize;
  p.startColor = main.startColor;
  p.randomSeed = s.rng.NextU32();
  s.particles.push_back(p);
}

void ParticleSystem::Collide(Particle& p, Vector3 from, Vector3 to) {
  auto& s = *state_;
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  if (!world) {
    p.position = to;
    return;
  }
  PhysicsWorld& physics = *world;
  float r = p.startSize * 0.5f * collision.radiusScale;
  Vector2 a = from.xy(), d = to.xy() - a;
  float len = d.magnitude();
  RaycastHit2D hit;
  bool inside = false;
  // Lengthened by the radius so the particle's edge, not its centre, meets the surface: a move of
  // 0.2 with radius 0.05 tests 0.25. Tiny moves are left out to avoid dividing by almost zero.
  if (len > 1e-6f) hit = physics.Linecast(a, a + d * ((len + r) / len), collision.collidesWith, false);
  if (!hit) {
    // A collider that moved onto the particle: a line starting inside it sees nothing.
    if (Collider2D* c = physics.OverlapPoint(a, collision.collidesWith, false)) {
      hit.collider = c;
      hit.point = a;
      // No surface was crossed, so the normal points from the centre of the collider's bounds to
      // the particle; if they coincide, against the motion, or up when there is none.
      hit.normal = (a - c->boundsCenter()).normalized();
      if (hit.normal == Vector2{}) hit.normal = len > 1e-6f ? d * (-1 / len) : Vector2{0, 1};
      inside = true;
    }
  }
  if (!hit) {
    p.position = to;
    return;
  }
  Vector2 v = p.velocity.xy(), n = hit.normal;
  ParticleCollisionEvent ev;
  ev.intersection = {hit.point.x, hit.point.y, from.z};
  ev.normal = Vector3(n);
  // Recorded before the bounce below changes it.
  ev.velocity = p.velocity;
  ev.collider = hit.collider;
  Rigidbody2D* rb = hit.collider->attachedRigidbody();
  // Colliders on one rigidbody count as one object, the body's.
  GameObject* obj = rb ? rb->gameObject() : hit.collider->gameObject();
  int index = -1;
  // Each struck object is listed once; its hits share the index.
  for (size_t i = 0; i < s.hitObjects.size(); ++i)
    if (s.hitObjects[i].get() == obj) index = static_cast<int>(i);
  if (index < 0) {
    index = static_cast<int>(s.hitObjects.size());
    s.hitObjects.emplace_back(obj);
  }
  s.hits.push_back({index, ev});

  float vn = Vector2::Dot(v, n);
  // Only motion into the surface is reflected. With v = (1, -4), n = (0, 1) and bounce 0.5, vn is
  // -4 and v becomes (1, 2); dampen 0.25 then leaves (0.75, 1.5). Dampening applies even when
  // moving away.
  if (vn < 0) v = v - n * (vn * (1 + collision.bounce));
  v = v * (1 - collision.dampen);
  p.velocity = {v.x, v.y, p.velocity.z};
  // Rests the particle's edge on the surface and gives up the remaining travel. One caught inside
  // stays where it was, and its new velocity acts from the next step.
  p.position = inside ? from : Vector3{hit.point.x + n.x * r, hit.point.y + n.y * r, to.z};
  // The loss is a share of the starting lifetime: 0.25 of 2 seconds takes 0.5. Simulate drops the
  // particle if nothing remains.
  p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss;
}

}  // namespace engine
