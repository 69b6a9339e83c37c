// The UI's frame work: lays out the canvases, hit-tests the pointer against the topmost
// raycast target, sends presses, releases and clicks to controls, feeds typing to the
// focused input field, and draws every enabled canvas over the world. Made by the engine,
// it draws as an overlay of the engine's renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AdOverlayView.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class InputField;

class UiSystem : public OverlayLayer {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Frame stage, before Update: this frame's presses, releases, clicks and typing.
  void DispatchPointer();

  // The topmost raycast target at a screen point, or nullptr.
  Graphic* Raycast(Vector2 screenPx) const;
  // The control a hit on `g` operates: the nearest active, enabled one on it or above it.
  static Selectable* ControlOf(Graphic* g);
  // True when the pointer is over a raycast target of an enabled canvas: world taps there
  // belong to the UI.
  bool IsPointerOverUi() const;
  bool IsPointerOverUi(Vector2 screenPx) const { return Raycast(screenPx) != nullptr; }

  InputField* focusedField() const;
  // Typing for the focused field, as the window delivers it (tests and bots).
  void InjectText(const std::string& typed) { injected_ += typed; }

  // The UI graphics that draw this frame, in drawing order.
  std::vector<Graphic*> DrawList() const;

  void DrawOverlay(DrawContext& ctx) override;

 private:
  struct Item {
    Graphic* g;
    float scale;
  };
  void Collect(std::vector<Item>& out) const;
  static std::vector<Canvas*> RootCanvases();
  void Layout();

  Renderer* renderer_ = nullptr;
  AdOverlayView adView_;
  Ref<Selectable> pressed_;
  bool pressInteractable_ = false;
  std::string injected_;
};

}  // namespace engine
