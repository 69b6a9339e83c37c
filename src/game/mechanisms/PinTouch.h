// What the tappable mechanisms share with the pins: the finger as a world point through the
// level's pin camera, the topmost collider there, and the feedback of a tap.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace pin_touch {

// The pointer as a world point; false without a camera.
bool PointerWorld(engine::Vector2& out);
// The pointer went down this frame and the first collider under it belongs to `self`.
// With `needPinTag` that collider's object must also be tagged "Pin".
bool TappedThisFrame(const engine::GameObject* self, bool needPinTag);
// Dismisses the tutorial hint and plays the pin sound.
void TapFeedback();

}  // namespace pin_touch
