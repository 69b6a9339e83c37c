/*
 * Picks one random index at Start and applies the sprite, and the material if there is one, to the
 * Bg renderer.
 */
#include "game/mechanisms/BgController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

void BgController::Start() {
  SpriteRenderer* bg = Bg.get();
  if (!bg || AllSprites.empty()) {
    Log::Debug("BgController: no background renderer or no sprites");
    return;
  }
  // One index serves both lists, so their order must match: with 5 sprites and 3 materials, index
  // 4 changes only the sprite.
  int i = Random::Range(0, static_cast<int>(AllSprites.size()));
  bg->setSprite(AllSprites[i]);
  // A material list shorter than the sprite list keeps the renderer's own material.
  if (i < static_cast<int>(AllMat.size())) bg->setMaterial(AllMat[i]);
}

void BgController::Reflect(Fields<BgController>& f) {
  f("Bg", &BgController::Bg)("AllSprites", &BgController::AllSprites)("AllMat", &BgController::AllMat);
}
