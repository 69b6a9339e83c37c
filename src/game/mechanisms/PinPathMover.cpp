/*
 * Carries an object along way points, toggled by a tap. Start copies the points' positions into
 * path, and Update, only while the game is active, handles the tap and then takes one step forward
 * or backward. Both directions share myPathIndex, which runs one past an end (n or -1) when the
 * last point is reached; the next call in that direction clamps it and clears pinTriggered.
 */
#include "game/mechanisms/PinPathMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/levels/GameManager.h"
#include "game/mechanisms/PinTouch.h"

using namespace engine;
using BaseGame::GameManager;

void PinPathMover::Start() {
  path.clear();
  // Empty references are skipped, so path can be shorter than pathPoints, and myPathIndex counts
  // in path.
  for (auto& p : pathPoints)
    if (Transform* t = p.get()) path.push_back(t->position());
}

void PinPathMover::Update() {
  if (!GameManager::gameActive) return;
  if (pin_touch::TappedThisFrame(gameObject(), true)) PinPulled();
  if (pinTriggered) {
    if (_switch)
      MoveForward();
    else
      MoveBackwards();
  }
  // The arrow keys step the traveller without a tap and leave _switch alone; held during a
  // triggered run, they add a second step in the same frame.
  if (Input::GetKey(KeyCode::RightArrow)) MoveForward();
  if (Input::GetKey(KeyCode::LeftArrow)) MoveBackwards();
}

void PinPathMover::PinPulled() {
  pinTriggered = true;
  // myPathIndex stays as it is, so after a tap midway the traveller first reaches the way point it
  // was approaching and then heads back.
  _switch = !_switch;
  pin_touch::TapFeedback();
}

void PinPathMover::Step(float facingOffset) {
  GameObject* obj = pathMoveObj.get();
  if (!obj) return;
  Transform* t = obj->transform();
  // Callers must have brought myPathIndex into 0 to n - 1 first, as there is no check here.
  Vector3 to = path[myPathIndex];
  dirr = (to - t->position()).normalized();
  // The step is not shortened near the point: at speed 0.2, a traveller 0.25 away stops 0.05
  // short, which is within kReached.
  t->setPosition(t->position() + dirr * speed);
  // Standing on the way point gives no direction to face.
  if (pathOrientation && !(dirr == Vector3::zero())) {
    float angle = std::atan2(dirr.y, dirr.x) * Mathf::Rad2Deg + facingOffset;
    t->setRotation(Quaternion::Lerp(t->rotation(), Quaternion::Euler(0, 0, angle), speed));
  }
}

static bool Reached(const Ref<GameObject>& obj, Vector3 p) {
  GameObject* o = obj.get();
  return o && Vector3::Distance(o->transform()->position(), p) < PinPathMover::kReached;
}

// A path without way points has no end to reach: the mover just stops.
void PinPathMover::MoveForward() {
  int n = static_cast<int>(path.size());
  if (n == 0 || myPathIndex > n - 1 || myPathIndex < 0) {
    myPathIndex = n == 0 ? 0 : Mathf::Clamp(myPathIndex, 0, n - 1);
    if (n == 0 || myPathIndex == n - 1) {
      pinTriggered = false;
      return;
    }
  }
  Step(0);
  if (Reached(pathMoveObj, path[myPathIndex])) ++myPathIndex;
}

// Backward, the traveller still faces the path's forward direction.
void PinPathMover::MoveBackwards() {
  int n = static_cast<int>(path.size());
  if (n == 0 || myPathIndex < 0 || myPathIndex > n - 1) {
    myPathIndex = n == 0 ? 0 : Mathf::Clamp(myPathIndex, 0, n - 1);
    if (n == 0 || myPathIndex == 0) {
      pinTriggered = false;
      return;
    }
  }
  // Heading left gives 180 degrees, and the offset brings it to 0, the angle of the rightward
  // trip.
  Step(-180);
  if (Reached(pathMoveObj, path[myPathIndex])) --myPathIndex;
}

void PinPathMover::Reflect(Fields<PinPathMover>& f) {
  f("pathPoints", &PinPathMover::pathPoints)("pathMoveObj", &PinPathMover::pathMoveObj)("speed", &PinPathMover::speed)(
      "pathOrientation", &PinPathMover::pathOrientation);
}

void PinPathMover::Actions(engine::Actions<PinPathMover>& a) { a("PinPulled", &PinPathMover::PinPulled); }
