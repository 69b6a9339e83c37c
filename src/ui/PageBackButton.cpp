#include "ui/PageBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "sound/SoundManager.h"

using namespace engine;

void PageBackButton::Start() {
  btn = GetComponent<Button>();
  if (Button* b = btn.get(); b && SoundManager::obj) b->onClick.AddListener([this] { DisableBtn(); });
}

void PageBackButton::OnEnable() {
  // The first switch-on comes before Start has taken the button: nothing to do then.
  if (Button* b = btn.get(); b && ActiveOnEnable) b->setInteractable(true);
}

void PageBackButton::DisableBtn() {
  if (Button* b = btn.get()) b->setInteractable(false);
}

void PageBackButton::Reflect(Fields<PageBackButton>& f) { f("ActiveOnEnable", &PageBackButton::ActiveOnEnable); }
