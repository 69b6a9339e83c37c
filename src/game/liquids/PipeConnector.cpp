/*
 * Lets the player drag a bent pipe from a fixed origin to a joint and wins the level once water
 * has flowed through it. Start lays the pipe to its default end; while a finger draws, Update
 * rebuilds the curve and carries the water source along at its tip. DrawPipe itself detects the
 * joint and sets `connected`, which ends drawing and starts the flow timer. When that runs out,
 * the stars are shown and the manager's won sequence follows.
 */
#include "game/liquids/PipeConnector.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/GameManager.h"
#include "game/levels/GamePages.h"
#include "game/liquids/WaterCreator.h"
#include "game/mechanisms/PinTouch.h"

using namespace engine;
using BaseGame::GameManager;

// At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the curve's middle moves only half as far as
// the control point p1 is shifted.
Vector3 PipeConnector::CalculateQuardraticBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

WaterCreator* PipeConnector::Stream() const {
  GameObject* g = waterGenerator.get();
  return g ? g->GetComponent<WaterCreator>() : nullptr;
}

void PipeConnector::StreamToPipeEnd() {
  GameObject* g = waterGenerator.get();
  LineRenderer* line = _line.get();
  if (g && line && line->positionCount() > 0) g->transform()->setPosition(line->GetPosition(line->positionCount() - 1));
}

// A pipe needs an origin and an end: fewer than two points would leave nothing to pour from.
void PipeConnector::Start() {
  if (total < 2) total = 2;
  if (LineRenderer* line = _line.get()) line->setPositionCount(total);
  positions.assign(total, Vector3{});
  initPipe();
  StreamToPipeEnd();
  if (WaterCreator* w = Stream()) w->velocityFactor = 3;
}

void PipeConnector::initPipe() { DrawPipe(false); }

void PipeConnector::createPath() { DrawPipe(true); }

void PipeConnector::DrawPipe(bool drawn) {
  Transform* origin = originPoint.get();
  if (!origin || (!drawn && !defaultEndPoint)) return;
  // The loop writes `total` entries, so the list is brought back to that size if `total` changed
  // after Start.
  if (static_cast<int>(positions.size()) != total) positions.assign(total, Vector3{});
  Vector3 o = origin->position();
  Vector3 finger;
  // Without a world point for the finger the last shape stays.
  if (drawn && !pin_touch::PointerWorld(finger)) return;
  for (int i = 1; i <= total; ++i) {
    Vector3 e;
    if (!drawn) {
      e = defaultEndPoint->position();
    } else {
      // The reach test below measures in three dimensions, so this depth shift counts towards the
      // distance to the joint.
      e = finger + Vector3{0, 0, 10};
      // Only the point of this pass at which the joint closes lands on it exactly.
      if (Transform* joint = pointToConnect.get();
          joint && !connected && Vector3::Distance(e, joint->position()) < kConnectReach) {
        connected = true;
        e = joint->position();
        if (GameObject* seal = pipeSealRef.get()) {
          GameObject* parent = joint->parent() ? joint->parent()->gameObject() : nullptr;
          // Switched on explicitly, so the copy shows even if its template is inactive.
          if (GameObject* copy = Instantiate(seal, joint->position(), joint->rotation(), parent)) copy->SetActive(true);
        }
      }
    }
    Vector3 c = (o + e) * 0.5f;
    // The control point sits midway, pushed down when the end is higher than the origin and up
    // otherwise.
    c.y += e.y > o.y ? -kBend : kBend;
    if (drawn) c.x += kBend;
    // The last step has t = 1 and lands on the end. With 10 points t runs from 0.1 to 1, so the
    // first entry is not the origin until it is overwritten after the loop.
    positions[i - 1] = CalculateQuardraticBezierPoint(static_cast<float>(i) / total, o, c, e);
  }
  positions[0] = o;
  if (LineRenderer* line = _line.get()) line->SetPositions(positions);
}

void PipeConnector::Update() {
  float y = Input::mousePosition().y;
  float h = static_cast<float>(Screen::height());
  // A press that begins on a pin is that pin's tap, wherever the finger then goes: the pipe
  // and its stream stay as they are until it lifts. A drawing finger may cross pins freely.
  if (Input::GetMouseButtonDown(0)) {
    Vector2 at;
    pressOnPin_ = pin_touch::PointerWorld(at) && pin_touch::TopmostIsPin(at);
  }
  if (!Input::GetMouseButton(0)) pressOnPin_ = false;
  // The band is a share of the screen height in pixels, both edges excluded, so drawing works
  // alike on every resolution.
  if (Input::GetMouseButton(0) && !pressOnPin_ && !connected && y > kBandLow * h && y < kBandHigh * h) {
    Vector3 at;
    Collider2D* first = pin_touch::PointerWorld(at) ? Physics2D::OverlapPoint(at.xy()) : nullptr;
    if (first && first->CompareTag("IgnorePipe")) {
      // Over such an area the pipe keeps its last shape and the water stops, until the finger
      // draws outside it again.
      if (WaterCreator* w = Stream()) w->setEnabled(false);
      return;
    }
    if (WaterCreator* w = Stream()) w->setEnabled(true);
    createPath();
    StreamToPipeEnd();
  }
  // Not an else: the frame that closes the joint comes through here too, and the source moves from
  // the pipe's tip to waterEndPoint at once.
  if (connected) {
    if (GameObject* g = waterGenerator.get())
      if (Transform* end = waterEndPoint.get()) g->transform()->setPosition(end->position());
    if (WaterCreator* w = Stream()) w->velocityFactor = -5;
    timer += Time::deltaTime();
    if (timer > kFlowBeforeStars) {
      StartCoroutine(ShowStarsAndComplete());
      // Keeps the following frames from starting the sequence again, as the timer would first have
      // to climb back through 100 seconds.
      timer = -100;
    }
  }
}

// A pipe level always earns three stars. Pins stay usable during the celebration.
Routine PipeConnector::ShowStarsAndComplete() {
  GamePages::starsCollected = 3;
  if (GameManager* gm = GameManager::Instance.get()) gm->MakeFishHappy();
  for (int i = 0; i < 3; ++i) {
    // Fetched anew for each star, because the manager may have gone during the wait. The stars
    // come at 0, 1 and 2 seconds, and the level completes at 3.
    GameManager* gm = GameManager::Instance.get();
    if (GamePages* ui = gm ? gm->uiHandler() : GamePages::Get()) ui->ShowStar(i);
    co_await WaitForSeconds(1);
  }
  if (GameManager* g = GameManager::Instance.get()) g->StartCoroutine(g->LevelComplete());
}

void PipeConnector::Reflect(Fields<PipeConnector>& f) {
  f("originPoint", &PipeConnector::originPoint)("defaultEndPoint", &PipeConnector::defaultEndPoint)(
      "pointToConnect", &PipeConnector::pointToConnect)("waterGenerator", &PipeConnector::waterGenerator)(
      "waterEndPoint", &PipeConnector::waterEndPoint)("_line", &PipeConnector::_line)(
      "pipeSealRef", &PipeConnector::pipeSealRef)("total", &PipeConnector::total);
}
