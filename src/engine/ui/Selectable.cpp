/*
 * Works out which graphic a control tints and with which colour; not being interactable wins over
 * being held.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Color Selectable::stateTint() const {
  if (!IsInteractable()) return disabledColor_;
  return *pressed_ ? pressedColor_ : normalColor_;
}

}  // namespace engine
