/*
 * Ties the AudioSource type to the string "AudioSource" in the component registry.
 */
#include "engine/audio/Register.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Add<AudioSource>("AudioSource"); }

}  // namespace engine
