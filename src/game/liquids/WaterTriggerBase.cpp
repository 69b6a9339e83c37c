/*
 * Tallies the drops that enter the trigger by layer, plays a splash for water, then updates this
 * object's flags from the tallies. The water count and both totals are shared by all instances,
 * while the lava count and the flags belong to each one.
 */
#include "game/liquids/WaterTriggerBase.h"

#include "base/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/GameManager.h"
#include "game/liquids/WaterTrigger.h"

using namespace engine;
using BaseGame::GameManager;

void WaterTriggerBase::OnTriggerEnter2D(Collider2D* other) {
  GameObject* drop = other ? other->gameObject() : nullptr;
  if (!drop) return;
  if (drop->layer() == GameLayers::water) {
    ++waterDropsFilled;
    if (GameManager* gm = GameManager::Instance.get())
      if (GameObject* fx = GameManager::SpawnEffect(gm->waterSplashEffect, drop->transform()->position())) {
        splash = fx->GetComponent<ParticleSystem>();
        if (ParticleSystem* ps = splash.get()) ps->Play();
      }
  }
  if (drop->layer() == GameLayers::lava) ++lavaDropsFilled;
  // With the default totals, lava can't fail the area and the fifth water drop sets isSuccess (10
  // * 0.5).
  if (totalLavarDrops > 0 && lavaDropsFilled >= WaterTrigger::kDeadlyLavaDrops && !isFailed)
    isFailed = true;
  else if (totalWaterDrops > 0 && waterDropsFilled >= totalWaterDrops * WaterTrigger::kWinShare)
    isSuccess = true;
}
