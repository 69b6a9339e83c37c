/*
 * Satisfies the device-opening call in builds where no page gesture is needed.
 */
#include "engine/audio/GestureStart.h"

namespace engine::audio {

void StartOnFirstGesture() {}

}  // namespace engine::audio
