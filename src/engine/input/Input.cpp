/*
 * Turns pointer and key events into per-frame state. The injection methods only queue; BeginFrame
 * replays the queue in arrival order and sets the pressed, held and released flags, which then
 * stay put until the next BeginFrame, unless the pointer is consumed. The free functions at the
 * end read the current InputState.
 */
#include "engine/input/Input.h"

namespace engine {

void InputState::PointerDown(Vector2 px) { queue_.push_back({Ev::Down, px, KeyCode::None}); }
void InputState::PointerUp(Vector2 px) { queue_.push_back({Ev::Up, px, KeyCode::None}); }
void InputState::PointerMove(Vector2 px) { queue_.push_back({Ev::Move, px, KeyCode::None}); }
void InputState::KeyDown(KeyCode k) { queue_.push_back({Ev::KeyDown, {}, k}); }
void InputState::KeyUp(KeyCode k) { queue_.push_back({Ev::KeyUp, {}, k}); }
void InputState::Tap(Vector2 px) {
  queue_.push_back({Ev::Down, px, KeyCode::None});
  queue_.push_back({Ev::TapUp, px, KeyCode::None});
}

void InputState::BeginFrame() {
  // The edge flags last one frame; the held flags carry over.
  down_ = up_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);
  std::vector<Event> events;
  // Last frame's tap releases go first, so a new press in this frame finds the pointer up and
  // counts as a press. Two taps in successive frames thus give an up and a down together in the
  // second.
  events.swap(later_);
  for (auto& e : queue_) events.push_back(e);
  queue_.clear();
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    switch (e.kind) {
      case Ev::Down:
        pos_ = e.px;
        // A second Down while already held, such as two taps queued in one frame, is not a new
        // press.
        if (!held_) down_ = true;
        held_ = true;
        break;
      case Ev::TapUp:
        // The tap's release waits for the next frame, so the press is seen as held.
        later_.push_back({Ev::Up, e.px, KeyCode::None});
        break;
      case Ev::Up:
        pos_ = e.px;
        // A release without a held press is not reported, which also covers a press that
        // ConsumePointer took away.
        if (held_) up_ = true;
        held_ = false;
        break;
      case Ev::Move:
        pos_ = e.px;
        break;
      case Ev::KeyDown:
        // Repeated KeyDown events from a key kept down raise the edge only once.
        if (!keyHeld_[Idx(e.key)]) keyDown_[Idx(e.key)] = true;
        keyHeld_[Idx(e.key)] = true;
        break;
      case Ev::KeyUp:
        if (keyHeld_[Idx(e.key)]) keyUp_[Idx(e.key)] = true;
        keyHeld_[Idx(e.key)] = false;
        break;
    }
  }
}

namespace Input {
static InputState& S() { return InputState::Current(); }
bool GetMouseButtonDown(int b) { return S().GetMouseButtonDown(b); }
bool GetMouseButton(int b) { return S().GetMouseButton(b); }
bool GetMouseButtonUp(int b) { return S().GetMouseButtonUp(b); }
Vector3 mousePosition() { return S().mousePosition(); }
bool GetKeyDown(KeyCode k) { return S().GetKeyDown(k); }
bool GetKey(KeyCode k) { return S().GetKey(k); }
bool GetKeyUp(KeyCode k) { return S().GetKeyUp(k); }
}  // namespace Input

namespace Screen {
int width() { return InputState::Current().screenWidth(); }
int height() { return InputState::Current().screenHeight(); }
}  // namespace Screen

}  // namespace engine
