/*
 * Runs the frame's particle work in two passes: the first simulates the registered systems, the
 * second sends out the collisions they recorded. Between the passes only Refs are kept, so the
 * second can check what still exists before each call.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace {
template <class F>
void CallOn(GameObject* go, F&& f) {
  if (!go || !go->activeInHierarchy()) return;
  // The copied shared pointers keep the components alive and the loop steady if a handler changes
  // the object's component list.
  std::vector<std::shared_ptr<Component>> comps = go->components();
  for (auto& c : comps)
    if (c->isActiveAndEnabled()) f(c.get());
}
}  // namespace

void ParticleWorld::Add(ParticleSystem* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void ParticleWorld::Remove(ParticleSystem* s) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void ParticleWorld::Update(float dt) {
  // Simulation runs no game code, so the list holds still while it runs.
  std::vector<Ref<ParticleSystem>> hitting;
  for (ParticleSystem* s : systems_) {
    s->Simulate(dt);
    if (!s->state_->hitObjects.empty() && s->collision.sendCollisionMessages) hitting.emplace_back(s);
  }
  for (const Ref<ParticleSystem>& ref : hitting) {
    ParticleSystem* ps = ref.get();
    if (!ps || !ps->isActiveAndEnabled()) continue;
    Ref<GameObject> self(ps->gameObject());
    // Copied so that the loop does not read the system's state after a handler has destroyed the
    // system.
    std::vector<Ref<GameObject>> hit = ps->state_->hitObjects;
    for (const Ref<GameObject>& other : hit) {
      if (!other || !self) continue;
      CallOn(other.get(), [&](Component* c) {
        if (GameObject* me = self.get()) c->OnParticleCollision(me);
      });
      CallOn(self.get(), [&](Component* c) {
        if (GameObject* o = other.get()) c->OnParticleCollision(o);
      });
    }
  }
}

}  // namespace engine
