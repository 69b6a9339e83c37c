#include "game/mechanisms/PinMechanics.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "game/mechanisms/PinPuller.h"
#include "game/mechanisms/PinPullerBase.h"
#include "sound/SoundManager.h"

using namespace engine;
using BaseGame::GameManager;

template <class Self>
bool PinMechanics<Self>::PointerWorld(Vector2& out) {
  GameManager* gm = GameManager::Instance.get();
  Camera* cam = gm && gm->PinMoveCamera ? gm->PinMoveCamera.get() : Camera::main();
  if (!cam) return false;
  out = cam->ScreenToWorldPoint(Input::mousePosition()).xy();
  return true;
}

template <class Self>
void PinMechanics<Self>::Start() {
  originPos = transform()->position();
  if (GameObject* c = carrier.get()) carrierOrgPos = c->transform()->position();
  if (_pinType == pinType::dragger && dragEnd) moveDirection = (dragEnd->position() - originPos).normalized();
}

template <class Self>
void PinMechanics<Self>::Update() {
  if (Self::kObeysGameActive && !GameManager::gameActive) return;
  Vector2 at;
  if (Input::GetMouseButtonDown(0) && _pinType == pinType::puller && !isPinFreezed && PointerWorld(at)) {
    // Every collider under the finger is looked at, so a pin under a glass pane still
    // reacts. A pin with several colliders under the finger toggles once, not once each.
    for (Collider2D* c : Physics2D::OverlapPointAll(at)) {
      if (c->gameObject() != gameObject() || !c->CompareTag("Pin")) continue;
      PinPulled();
      if (Self* l = linkPin.get()) l->PinPulled();
      if (Self* p = pinToFreez.get()) p->PinFreezTo(freezPinToOrigin);
      break;
    }
  }
  if (_pinType == pinType::puller) {
    if (pinTriggered) PinMover();
  } else {
    PindDragger();
  }
}

template <class Self>
void PinMechanics<Self>::PinPulled() {
  pinTriggered = true;
  _switch = !_switch;
  Self::TapFeedback();
}

template <class Self>
void PinMechanics<Self>::PinFreezTo(bool toOrigin) {
  pinTriggered = true;
  isPinFreezed = true;
  _switch = !toOrigin;
}

template <class Self>
void PinMechanics<Self>::PinMover() {
  float step = kGlideSpeed * Time::deltaTime();
  Transform* t = transform();
  Vector3 to = _switch && targetPoint ? targetPoint->position() : originPos;
  // Only real moves touch the transform: physics sweeps a moved pin through what it meets.
  if (Vector3 p = t->position(); !(p == to)) t->setPosition(Vector3::MoveTowards(p, to, step));
  if (GameObject* c = carrier.get()) {
    Vector3 cto =
        _switch ? (carrierTargetPoint ? carrierTargetPoint->position() : c->transform()->position()) : carrierOrgPos;
    if (Vector3 p = c->transform()->position(); !(p == cto))
      c->transform()->setPosition(Vector3::MoveTowards(p, cto, step));
  }
}

// A value below the lower limit goes to it, else one above the upper limit goes to that:
// with the limits the wrong way round only the two limits remain.
static float ClampLowFirst(float v, float lower, float upper) {
  if (v < lower) return lower;
  if (v > upper) return upper;
  return v;
}

template <class Self>
Vector3 PinMechanics<Self>::ClampToRail(Vector3 p) const {
  if (!dragOrig || !dragEnd) return p;
  Vector3 o = dragOrig->position(), e = dragEnd->position();
  p.x = ClampLowFirst(p.x, o.x, e.x);
  p.y = isCrossMove ? ClampLowFirst(p.y, o.y, e.y) : ClampLowFirst(p.y, e.y, o.y);
  return p;
}

template <class Self>
void PinMechanics<Self>::PindDragger() {
  Transform* t = transform();
  Vector2 at;
  if (Input::GetMouseButtonDown(0) && PointerWorld(at)) {
    // Unlike a tap, a drag starts only on the topmost collider under the finger.
    Collider2D* first = Physics2D::OverlapPoint(at);
    if (first && first->gameObject() == gameObject() && first->CompareTag("Pin")) {
      dragStarted = true;
      initPos = Input::mousePosition();
      defaultPos = t->position();
    }
  }
  if (Input::GetMouseButton(0) && dragStarted) {
    Vector3 pointer = Input::mousePosition();
    if (targetPoint && targetPoint->position().x != t->position().x) {
      draggedDistance = initPos.x - pointer.x;
      speed = -0.03f;  // stays for this pin from now on
    } else {
      draggedDistance = initPos.y - pointer.y;
    }
    Vector3 next = ClampToRail(defaultPos + moveDirection * (draggedDistance * speed));
    next.z = t->position().z;
    // A dragger with a body is placed the same way: physics sweeps a kinematic body to a
    // transform move, pushing what it meets. Its velocity stays zero so that it rests where
    // the finger leaves it instead of drifting on.
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) body->setVelocity({0, 0});
    if (!(next == t->position())) t->setPosition(next);
  }
  if (Input::GetMouseButtonUp(0)) {
    if (dragStarted) Self::DragReleased();
    dragStarted = false;
  }
}

// ---- the two pin classes ----

namespace {
void DismissHint() {
  HelpHandler* h = HelpHandler::Instance.get();
  if (!h)
    if (GameManager* gm = GameManager::Instance.get()) h = gm->_helpHandler.get();
  if (h) h->FinishHelp();
}
}  // namespace

void PinPuller::TapFeedback() {
  DismissHint();
  if (SoundManager* s = SoundManager::obj.get()) s->PlaySource3Clip(1, 0, " no char sound");
}

void PinPuller::DragReleased() { DismissHint(); }

template class PinMechanics<PinPuller>;
template class PinMechanics<PinPullerBase>;
