/*
 * Turns two animator switches into a sprite name and shows that sprite. Awake requests the sprites
 * early, Start shows the first, and LateUpdate applies again when the animator's version differs
 * from the one Apply stored.
 */
#include "game/actors/MoodSprite.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

using namespace engine;

Animator* MoodSprite::Source() const {
  if (Animator* a = animator.get()) return a;
  return gameObject()->GetComponentInParent<Animator>();
}

std::string MoodSprite::CurrentName() const {
  Animator* a = Source();
  // With Sad on but no sad sprite named, the next test fails too, as it needs Sad off; the normal
  // sprite then shows even when Happy is on.
  if (a && a->GetBool("Sad") && !sadSprite.empty()) return sadSprite;
  if (a && !a->GetBool("Sad") && a->GetBool("Happy") && !happySprite.empty()) return happySprite;
  return normalSprite;
}

void MoodSprite::Apply() {
  Animator* a = Source();
  *seen_ = a ? a->version() : 0;
  *applied_ = true;
  std::string name = CurrentName();
  if (name.empty()) return;
  if (SpriteRenderer* r = GetComponent<SpriteRenderer>())
    r->setSprite(SpriteLibrary::Get(name));
  else if (Image* img = GetComponent<Image>())  // a fish shown on a page
    img->setSprite(SpriteLibrary::Get(name));
}

void MoodSprite::Awake() {
  for (const std::string* name : {&normalSprite, &happySprite, &sadSprite})
    if (!name->empty()) SpriteLibrary::Get(*name);
}

void MoodSprite::Start() { Apply(); }

// Polls the animator's version: one comparison a frame, and the sprite changes only when a
// switch did.
void MoodSprite::LateUpdate() {
  Animator* a = Source();
  // Without an animator, nothing is applied again after the first time.
  if (!*applied_ || (a && a->version() != *seen_)) Apply();
}

void MoodSprite::Reflect(Fields<MoodSprite>& f) {
  f("normalSprite", &MoodSprite::normalSprite)("happySprite", &MoodSprite::happySprite)(
      "sadSprite", &MoodSprite::sadSprite)("animator", &MoodSprite::animator);
}
