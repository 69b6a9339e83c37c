/*
 * Frees the plank's body when something tagged "Stone" hits it and starts that stone's timed
 * break; a repeated hit cannot delay a break already due sooner.
 */
#include "game/actors/Wood.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/Stone.h"

using namespace engine;

void Wood::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || !other->CompareTag("Stone")) return;
  if (auto* body = GetComponent<Rigidbody2D>()) body->setBodyType(RigidbodyType2D::Dynamic);
  if (auto* stone = other->GetComponent<Stone>()) stone->Break(kStoneBreakDelay);
}
