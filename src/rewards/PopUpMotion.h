// The entrances every reward and app pop-up shares: the panel springs in from off-screen
// and its buttons spring up from nothing, some of them late.
#pragma once

namespace engine {
class GameObject;
}

namespace PopUpMotion {
// Puts `panel` at its resting local position (0, 0, 0) and springs it in over 0.4 s from
// local x `fromX` (or y `fromY`, whichever is not 0).
void SlideIn(engine::GameObject* panel, float fromX, float fromY);
// Stops the button's tweens, then springs its scale up from 0 over 0.5 s after `delay`.
void PopIn(engine::GameObject* button, float delay);
}  // namespace PopUpMotion
