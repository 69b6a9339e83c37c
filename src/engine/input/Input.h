// The primary pointer (mouse button 0 or the first finger), a few keys and the screen size.
// Pixel positions have their origin at the lower-left corner, y pointing up.
// Events arrive from the window or from tests and bots, and apply at the start of a frame.
#pragma once

#include <array>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, F, LeftArrow, RightArrow, UpArrow, DownArrow, Escape, Space, Return, Count };

class InputState : public CurrentInstance<InputState> {
 public:
  // Event injection.
  void PointerDown(Vector2 px);
  void PointerUp(Vector2 px);
  void PointerMove(Vector2 px);
  void KeyDown(KeyCode k);
  void KeyUp(KeyCode k);
  // Press and release at once (the release applies a frame later).
  void Tap(Vector2 px);

  // Frame stage: applies the queued events.
  void BeginFrame();
  // Takes this frame's pointer away from everyone else (an ad on top owns it); the
  // release of a press taken this way is not reported either.
  void ConsumePointer() { down_ = up_ = held_ = false; }

  bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
  Vector3 mousePosition() const { return {pos_.x, pos_.y, 0}; }
  bool GetKeyDown(KeyCode k) const { return keyDown_[Idx(k)]; }
  bool GetKey(KeyCode k) const { return keyHeld_[Idx(k)]; }
  bool GetKeyUp(KeyCode k) const { return keyUp_[Idx(k)]; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  static size_t Idx(KeyCode k) { return static_cast<size_t>(k); }
  enum class Ev { Down, Up, Move, KeyDown, KeyUp, TapUp };
  struct Event {
    Ev kind;
    Vector2 px;
    KeyCode key;
  };
  std::vector<Event> queue_;
  std::vector<Event> later_;  // releases of taps, for the next frame
  bool down_ = false, held_ = false, up_ = false;
  Vector2 pos_;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown_{}, keyHeld_{}, keyUp_{};
  int width_ = 720, height_ = 1280;
};

// Shortcuts over the running engine's input.
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
bool GetKeyDown(KeyCode k);
bool GetKey(KeyCode k);
bool GetKeyUp(KeyCode k);
}  // namespace Input

namespace Screen {
int width();
int height();
}  // namespace Screen

}  // namespace engine
