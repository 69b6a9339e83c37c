/*
 * Runs one linear alpha tween per switch-on: the mode picks the start, fadeAmount is the end, and
 * each step reaches the image through OnUpdateProcess.
 */
#include "ui/FadeEffectHandler.h"

#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

using namespace engine;

void FadeEffectHandler::OnEnable() {
  HashTween::Stop(gameObject());
  if (!GetComponent<Image>()) return;
  // The mode sets only the start. fadeOut with the default fadeAmount of 0 runs from 1 to 0;
  // FadeIn needs a fadeAmount above 0, such as 1, to show a change.
  float from = _fademode == eFADE_MODE::FadeIn ? 0.0f : 1.0f;
  // Written at once, so the image already has its start alpha while fadeDelay passes.
  OnUpdateProcess(from);
  Ref<FadeEffectHandler> self(this);  // the tween belongs to the object, which may outlive this component
  HashTween::ValueTo(gameObject(), {{"from", from},
                                    {"to", fadeAmount},
                                    {"time", fadeTime},
                                    {"delay", fadeDelay},
                                    {"easetype", Ease::Linear},
                                    {"onupdate", [self](float v) {
                                       if (FadeEffectHandler* h = self.get()) h->OnUpdateProcess(v);
                                     }}});
}

void FadeEffectHandler::OnUpdateProcess(float alpha) {
  if (Image* img = GetComponent<Image>()) {
    Color c = img->color();
    c.a = alpha;
    img->setColor(c);
  }
}

void FadeEffectHandler::Reflect(Fields<FadeEffectHandler>& f) {
  f("_fademode", &FadeEffectHandler::_fademode)("fadeAmount", &FadeEffectHandler::fadeAmount)(
      "fadeTime", &FadeEffectHandler::fadeTime)("fadeDelay", &FadeEffectHandler::fadeDelay);
}
