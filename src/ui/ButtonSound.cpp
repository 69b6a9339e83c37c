/*
 * Adds a click sound to a button through the shared SoundManager.
 */
#include "ui/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "sound/SoundManager.h"

using namespace engine;

void ButtonSound::Start() {
  // Checked once: a player that appears after this Start adds no listener.
  if (!SoundManager::obj) return;
  if (Button* b = GetComponent<Button>()) b->onClick.AddListener(&ButtonSound::PlayClick);
}

void ButtonSound::PlayClick() {
  if (SoundManager* s = SoundManager::obj.get()) s->PlaySource3Clip(0, 0, " no char sound");
}
