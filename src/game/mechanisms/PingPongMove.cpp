/*
 * Starts one endless linear yoyo tween along x in Start; the tween does the moving, so no Update
 * is needed.
 */
#include "game/mechanisms/PingPongMove.h"

#include "engine/anim/Tween.h"

using namespace engine;

void PingPongMove::Start() {
  Tween::MoveX(transform(), endVal, duration).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void PingPongMove::Reflect(Fields<PingPongMove>& f) {
  f("endVal", &PingPongMove::endVal)("duration", &PingPongMove::duration);
}
