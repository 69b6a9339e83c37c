// Base of the UI controls the pointer operates (buttons, input fields). The UI system
// sends a control its press when the topmost raycast target under the pointer is the
// control's object or below it, and its click when the release lands on the same control
// and the control was interactable at both ends. The control tints its target graphic:
// pressed while held, dimmed while not interactable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component, public detail::Listed<Selectable> {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool i) { interactable_ = i; }
  // Interactable, and active and enabled.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  // The graphic tinted by the control's state: the one set, else the first on its object.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  Color normalColor() const { return normalColor_; }
  void setNormalColor(Color c) { normalColor_ = c; }
  Color pressedColor() const { return pressedColor_; }
  void setPressedColor(Color c) { pressedColor_ = c; }
  Color disabledColor() const { return disabledColor_; }
  void setDisabledColor(Color c) { disabledColor_ = c; }
  // The tint for the current state.
  Color stateTint() const;

  // True while the pointer that pressed this control is held.
  bool isPressed() const { return *pressed_; }

  // Pointer notifications from the UI system.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

 protected:
  template <class T>
  static void ReflectSelectable(Fields<T>& f) {
    f("interactable", static_cast<bool T::*>(&Selectable::interactable_))(
        "targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic_))(
        "normalColor", static_cast<Color T::*>(&Selectable::normalColor_))(
        "pressedColor", static_cast<Color T::*>(&Selectable::pressedColor_))(
        "disabledColor", static_cast<Color T::*>(&Selectable::disabledColor_));
  }

 private:
  friend class UiSystem;
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::white();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.6f, 0.6f, 0.6f, 0.6f};
  Transient<bool> pressed_;
};

}  // namespace engine
