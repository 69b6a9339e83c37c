// What the pins, the tappable mechanisms and the pipe share: the finger as a world point
// through the level's pin camera, the topmost collider there, and the feedback of a tap.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace pin_touch {

// The pointer as a world point; false without a camera.
bool PointerWorld(engine::Vector3& out);
bool PointerWorld(engine::Vector2& out);
// The first collider under `at` belongs to `self`; with `needPinTag` its object must also
// be tagged "Pin".
bool TopmostIsOwn(const engine::GameObject* self, engine::Vector2 at, bool needPinTag);
// The first collider under `at` is tagged "Pin", whoever it belongs to.
bool TopmostIsPin(engine::Vector2 at);
// The pointer went down this frame and the first collider under it is `self`'s (as above).
bool TappedThisFrame(const engine::GameObject* self, bool needPinTag);
// Dismisses the tutorial hint.
void DismissHint();
// Dismisses the tutorial hint and plays the pin sound.
void TapFeedback();

}  // namespace pin_touch
