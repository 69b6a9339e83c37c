/*
 * Adds up frame time until beginDelay has passed, then turns the object a little each frame; a
 * rotationSpeed of 2 about a unit axis gives 100 degrees per second.
 */
#include "game/mechanisms/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

void Rotator::Update() {
  if (gameDepended) return;
  // Counting comes before the test, so a beginDelay of 0 turns from the first update.
  delay += Time::deltaTime();
  if (delay >= beginDelay) _enabled = true;
  // 50 turns the designers' small speed numbers into degrees per second.
  if (_enabled) transform()->Rotate(Axis * (rotationSpeed * 50 * Time::deltaTime()), Space::Self);
}

void Rotator::Reflect(Fields<Rotator>& f) {
  f("rotationSpeed", &Rotator::rotationSpeed)("gameDepended", &Rotator::gameDepended)("Axis", &Rotator::Axis)(
      "beginDelay", &Rotator::beginDelay);
}
