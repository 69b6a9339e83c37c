#include "game/liquids/WaterCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/liquids/GasPoison.h"

using namespace engine;

void WaterCollision::OnParticleCollision(GameObject* other) {
  if (other && other->GetComponent<GasPoison>()) Destroy(gameObject());
}
