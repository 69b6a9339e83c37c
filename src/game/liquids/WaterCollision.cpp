#include "game/liquids/WaterCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"

using namespace engine;
using BaseGame::GameManager;

void WaterCollision::OnParticleCollision(GameObject* other) {
  if (!other || !other->GetComponent<GasPoison>() || gameObject()->destroyed()) return;
  // A drop does not just vanish: it fizzes away in a puff of the gas's colour (the steam
  // of lava on water, tinted).
  if (GameManager* gm = GameManager::Instance.get())
    if (GameObject* puff = GameManager::SpawnEffect(gm->lavaWaterContactEffect, transform()->position()))
      if (auto* ps = puff->GetComponent<ParticleSystem>()) ps->main.startColor = kFizzColor;
  Destroy(gameObject());
}
