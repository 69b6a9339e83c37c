/*
 * Registers the sound player for scene files and resets its mute switches and instance.
 */
#include "sound/Register.h"

#include "engine/core/Reflect.h"
#include "sound/SoundManager.h"

using engine::ComponentRegistry;

void RegisterSoundComponents() { ComponentRegistry::Add<SoundManager>("SoundManager"); }

void ResetSoundStatics() { SoundManager::ResetStatics(); }
