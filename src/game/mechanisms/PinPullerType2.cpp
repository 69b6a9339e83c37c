/*
 * Blends the object's Euler angles toward the target's, or back to those recorded in Start, with
 * each tap flipping between the two.
 */
#include "game/mechanisms/PinPullerType2.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/levels/GameManager.h"
#include "game/mechanisms/PinTouch.h"

using namespace engine;
using BaseGame::GameManager;

void PinPullerType2::Start() { originAngles = transform()->eulerAngles(); }

void PinPullerType2::PinPulled() {
  pinTriggered = true;
  _switch = !_switch;
  pin_touch::TapFeedback();
}

void PinPullerType2::Update() {
  if (!GameManager::gameActive) return;
  if (pin_touch::TappedThisFrame(gameObject(), true)) PinPulled();
  if (!pinTriggered) return;
  // Without a target the switched-on rotation is the one it has.
  Transform* t = transform();
  Vector3 to = _switch ? (targetPoint ? targetPoint->eulerAngles() : t->eulerAngles()) : originAngles;
  // At 60 frames a second this covers about 0.17 of the remaining angle per frame, so the turn
  // slows as it closes in. Nothing here clears pinTriggered, so the blend keeps running.
  t->setEulerAngles(Vector3::Lerp(t->eulerAngles(), to, kTurnRate * Time::deltaTime()));
}
