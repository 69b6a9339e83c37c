/*
 * Answers whether the pointer has just pressed a given object, and carries out what a tap sets
 * off. The pointer goes from screen to world through a camera, then 2D physics names the collider
 * at that point, which is compared with the object and, on request, the tag.
 */
#include "game/mechanisms/PinTouch.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/levels/GameManager.h"
#include "game/levels/HelpHandler.h"
#include "sound/SoundManager.h"

using namespace engine;
using BaseGame::GameManager;

namespace pin_touch {

bool PointerWorld(Vector3& out) {
  GameManager* gm = GameManager::Instance.get();
  // The main camera stands in when there is no GameManager or it has no pin camera.
  Camera* cam = gm && gm->PinMoveCamera ? gm->PinMoveCamera.get() : Camera::main();
  if (!cam) return false;
  out = cam->ScreenToWorldPoint(Input::mousePosition());
  return true;
}

bool PointerWorld(Vector2& out) {
  Vector3 at;
  if (!PointerWorld(at)) return false;
  out = at.xy();
  return true;
}

bool TopmostIsOwn(const GameObject* self, Vector2 at, bool needPinTag) {
  // Only the one collider returned counts, so another object's collider found here first blocks
  // the tap.
  Collider2D* first = Physics2D::OverlapPoint(at);
  return first && first->gameObject() == self && (!needPinTag || first->CompareTag("Pin"));
}

bool TopmostIsPin(Vector2 at) {
  Collider2D* first = Physics2D::OverlapPoint(at);
  return first && first->CompareTag("Pin");
}

bool TappedThisFrame(const GameObject* self, bool needPinTag) {
  Vector2 at;
  // Testing the button first spares the camera and physics queries on frames without a press.
  if (!Input::GetMouseButtonDown(0) || !PointerWorld(at)) return false;
  return TopmostIsOwn(self, at, needPinTag);
}

void DismissHint() {
  HelpHandler* h = HelpHandler::Instance.get();
  // The GameManager's own reference is the fallback when no HelpHandler instance is set; with
  // neither, nothing happens.
  if (!h)
    if (GameManager* gm = GameManager::Instance.get()) h = gm->_helpHandler.get();
  if (h) h->FinishHelp();
}

void TapFeedback() {
  DismissHint();
  if (SoundManager* s = SoundManager::obj.get()) s->PlaySource3Clip(SoundManager::kPinSound, 0, " no char sound");
}

}  // namespace pin_touch
