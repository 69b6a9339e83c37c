/*
 * Turns animator events into alpha tweens on the object's image; a named event counts only if its
 * trigger can be consumed.
 */
#include "ui/FadeCurtain.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

void FadeCurtain::Awake() {
  Animator* a = GetComponent<Animator>();
  if (!a) return;
  a->AddListener(this, [this, a](const std::string& name) {
    if (name.empty()) {
      if (a->isActiveAndEnabled()) FadeTo(1, 0);
    } else if (a->ConsumeTrigger("in")) {
      FadeTo(1, 0);
    } else if (a->ConsumeTrigger("out")) {
      FadeTo(-1, outAlpha);
    }
  });
}

// from < 0: from where the curtain is now.
void FadeCurtain::FadeTo(float from, float to) {
  Image* img = GetComponent<Image>();
  if (!img) return;
  // The running fade goes first, or two tweens would write the same alpha. A negative `from` then
  // carries on from wherever that fade had got to.
  Tween::Kill(img, false);
  if (from >= 0) {
    Color c = img->color();
    c.a = from;
    img->setColor(c);
  }
  Tween::Fade(img, to, time);
}
