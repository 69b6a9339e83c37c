#include "ui/AnimatorPop.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

void AnimatorPop::Awake() {
  if (Animator* a = GetComponent<Animator>())
    a->AddListener(this, [this, a](const std::string& name) {
      if (!name.empty()) return;
      if (a->isActiveAndEnabled())
        Pop();
      else if (!a->enabled())
        Hide();  // switched off by hand, not by its object going off
    });
}

void AnimatorPop::OnEnable() {
  // The animator may have been switched off while the page was away.
  if (Animator* a = GetComponent<Animator>(); a && !a->enabled()) Hide();
}

void AnimatorPop::Pop() {
  if (Image* img = GetComponent<Image>()) img->setEnabled(true);
  Tween::Kill(transform(), false);
  transform()->setLocalScale(Vector3::zero());
  Tween::Scale(transform(), Vector3::one(), time).SetEase(Ease::OutBack);
}

void AnimatorPop::Hide() {
  Tween::Kill(transform(), false);
  transform()->setLocalScale(Vector3::zero());
}
