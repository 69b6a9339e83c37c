/*
 * Runs a number up on the object's Text: one tween feeds float steps from 0 to the score into a
 * callback, which writes them as integers.
 */
#include "ui/ValueScrollAnim.h"

#include <string>

#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

void ValueScrollAnim::ShowValue(int scoreGot) {
  txt = GetComponent<Text>();
  // Stopped first, so that an older count does not go on writing to the same text.
  HashTween::Stop(gameObject());
  // If the component goes before the tween ends, a late step finds the Ref empty and does nothing.
  Ref<ValueScrollAnim> self(this);
  HashTween::ValueTo(
      gameObject(),
      {{"from", 0}, {"to", scoreGot}, {"time", duation}, {"delay", delay}, {"onupdate", [self](float v) {
                                                                              if (ValueScrollAnim* a = self.get())
                                                                                a->OnUpdateVal(v);
                                                                            }}});
}

void ValueScrollAnim::OnUpdateVal(float value) {
  // Cut, not rounded: the final number appears only when the count has arrived.
  if (Text* t = txt.get()) t->setText(std::to_string(static_cast<int>(value)));
}

void ValueScrollAnim::Reflect(Fields<ValueScrollAnim>& f) {
  f("duation", &ValueScrollAnim::duation)("delay", &ValueScrollAnim::delay);
}
