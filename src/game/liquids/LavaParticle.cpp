#include "game/liquids/LavaParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GameManager.h"
#include "sound/SoundManager.h"

using namespace engine;
using BaseGame::GameManager;

void LavaParticle::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || other->layer() != 9) return;
  if (GameManager* gm = GameManager::Instance.get())
    GameManager::SpawnEffect(gm->lavaWaterContactEffect, other->transform()->position());
  Destroy(gameObject(), kNeutraliseDelay);
  Destroy(other, kNeutraliseDelay);
  // One hiss at a time: a drop meeting several water drops at once plays it once.
  if (SoundManager* s = SoundManager::obj.get())
    if (!s->IsSource2Playing()) s->PlaySource2Clip(1, 0);
}
