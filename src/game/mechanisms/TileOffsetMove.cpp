/*
 * Adds speed times frame time to a running offset and writes it as the material's x texture offset
 * each frame.
 */
#include "game/mechanisms/TileOffsetMove.h"

#include "engine/core/World.h"

using namespace engine;

void TileOffsetMove::Update() {
  offsetChange += Time::deltaTime() * speed;
  thisMat.setMainTextureOffset({offsetChange, 0});
}

void TileOffsetMove::Reflect(Fields<TileOffsetMove>& f) {
  f("thisMat", &TileOffsetMove::thisMat)("speed", &TileOffsetMove::speed);
}
