/*
 * Waits for a collision with an object tagged "Stone", then shows the pressed sprite and turns the
 * linked body dynamic.
 */
#include "game/mechanisms/TriggerButton.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

void TriggerButton::OnCollisionEnter2D(const Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Stone")) return;
  // A button without a pressed look keeps the one it has.
  if (buttonPressed)
    if (auto* r = GetComponent<SpriteRenderer>()) r->setSprite(buttonPressed);
  // The release does not depend on the sprite change above. The press is not recorded, so another
  // stone runs the same steps again.
  if (Rigidbody2D* body = bodyToActive.get()) {
    body->setBodyType(RigidbodyType2D::Dynamic);
    body->WakeUp();
  }
}

void TriggerButton::Reflect(Fields<TriggerButton>& f) {
  f("buttonPressed", &TriggerButton::buttonPressed)("bodyToActive", &TriggerButton::bodyToActive);
}
