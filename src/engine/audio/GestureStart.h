// Browsers keep a page's sound off until the player first touches, clicks or types in it.
// Once the sound device is open, this lets that first gesture start it. On the desktop
// sound plays at once and this does nothing.
#pragma once

namespace engine::audio {

void StartOnFirstGesture();

}  // namespace engine::audio
