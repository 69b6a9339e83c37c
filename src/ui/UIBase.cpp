/*
 * Animates a page by moving its element sets relative to where they stand. OnEnable locks the
 * buttons, shifts the sliding sets away, tweens them back, and unlocks the buttons after
 * totalDelay, which Awake has worked out. TweenOutAllElements slides the sets off again and ends
 * in OnCompleteTween, which takes the offset back before switching the page off. As nothing stores
 * the resting places, a set's distance must stay the same from the start of an exit until its
 * undoing.
 */
#include "ui/UIBase.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The element's own images and texts, then those of its active children, images first.
template <class G>
void Collect(GameObject* go, std::vector<G*>& out) {
  go->GetComponents<G>(out);
  // A switched-off child is skipped with everything below it, so none of that is faded.
  for (auto& ch : go->children())
    if (ch->activeSelf()) Collect(ch.get(), out);
}

// Where each sliding set goes on its way out.
Vector3 ExitOffset(const UiElementSet& s, int side) {
  // The numbers follow the order of the set lists below: top, bottom, left, right. With a distance
  // of 500, top gives +500 on y and left gives -500 on x.
  switch (side) {
    case 0:
      return Vector3::up() * s.distance;
    case 1:
      return Vector3::up() * -s.distance;
    case 2:
      return Vector3::right() * -s.distance;
    default:
      return Vector3::right() * s.distance;
  }
}

}  // namespace

void UiElementSet::Reflect(Fields<UiElementSet>& f) {
  f("elements", &UiElementSet::elements)("distance", &UiElementSet::distance)("time", &UiElementSet::time)(
      "Delay", &UiElementSet::Delay)("elementsDelay", &UiElementSet::elementsDelay)("needFade",
                                                                                    &UiElementSet::needFade);
}

// Worked out once: a later change to a set's timing or size needs another call before the next
// switch-on.
void UIBase::Awake() { CalcTotalPageDelayToSettle(); }

void UIBase::OnEnable() {
  DeActiveButtons();
  TweenInAllElements();
  Invoke("ActiveButtons", totalDelay, [this] { ActiveButtons(); });
}

// The sets run side by side but their times are added, so the buttons can wait longer than the
// moves last. Two sets of three elements at the default values give 2 x (0.4 + 3 x 0.01) = 0.86 s,
// though the last element lands at 0.42 s. scaleElements does not count.
void UIBase::CalcTotalPageDelayToSettle() {
  totalDelay = 0;
  for (const UiElementSet* s : {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements})
    if (!s->elements.empty())
      totalDelay += s->Delay + s->time + static_cast<float>(s->elements.size()) * s->elementsDelay;
}

void UIBase::TweenInAllElements() {
  int side = 0;
  for (const UiElementSet* s : {&topElements, &bottomElements, &leftElements, &rightElements}) {
    // Only side 0, the top set, depends on this flag. The side is counted up before the skip, so
    // the other sets keep their own directions.
    bool animate = side != 0 || needBtnOpenSound;
    Vector3 off = ExitOffset(*s, side++);
    if (!animate) continue;
    for (size_t i = 0; i < s->elements.size(); ++i) {
      Transform* t = s->elements[i].get();
      if (!t) continue;
      float d = s->StartDelay(i);
      if (s->needFade) FadeIn(t, d, s->time);
      // Entries come in from the side they leave by.
      t->setLocalPosition(t->localPosition() + off);
      // A top element resting at y 100 with distance 500 is put at 600, then moves by -500 back to
      // 100.
      Tween::LocalMove(t, off * -1.0f, s->time).SetRelative().SetDelay(d).SetEase(momentEaseIn);
    }
  }
  for (size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
    if (Transform* t = onlyFadeElements.elements[i].get())
      FadeIn(t, onlyFadeElements.StartDelay(i), onlyFadeElements.time);
  ScaleAllElements();
}

void UIBase::ScaleAllElements() {
  for (size_t i = 0; i < scaleElements.elements.size(); ++i) {
    Transform* t = scaleElements.elements[i].get();
    if (!t) continue;
    // Shrunk at once, so the element stays unseen during its delay. It grows to scale one,
    // whatever scale it was laid out with.
    t->setLocalScale(Vector3::zero());
    Tween::Scale(t, Vector3::one(), scaleElements.time).SetDelay(scaleElements.StartDelay(i)).SetEase(momentEaseIn);
  }
}

void UIBase::FadeIn(Transform* element, float delay, float time) {
  if (!needFade || !element) return;
  auto in = [&](auto* g) {
    Color c = g->color();
    c.a = 0;
    g->setColor(c);
    // The fade ends at alpha 1, so a graphic laid out half clear comes in opaque.
    Tween::Fade(g, 1, time).SetDelay(delay).SetEase(momentEaseIn);
  };
  std::vector<Image*> images;
  std::vector<Text*> texts;
  Collect(element->gameObject(), images);
  Collect(element->gameObject(), texts);
  for (Image* g : images) in(g);
  for (Text* g : texts) in(g);
}

void UIBase::FadeOut(Transform* element, float /*delay*/, float time) {
  if (!element) return;
  std::vector<Image*> images;
  std::vector<Text*> texts;
  Collect(element->gameObject(), images);
  Collect(element->gameObject(), texts);
  for (Image* g : images) Tween::Fade(g, 0, time).SetEase(momentEaseOut);
  for (Text* g : texts) Tween::Fade(g, 0, time).SetEase(momentEaseOut);
}

void UIBase::TweenOutAllElements() {
  // Nothing has been moved out here, so OnCompleteTween and its step back are bypassed.
  if (!needTweenOut) {
    gameObject()->SetActive(false);
    return;
  }
  // Times are added here too: two sliding sets of 0.4 s give 0.8 + 0.2 = 1 s. The step back must
  // wait until the moves are over, or they would carry on from the restored places.
  float total = 0;
  int side = 0;
  for (const UiElementSet* s : {&topElements, &bottomElements, &leftElements, &rightElements}) {
    Vector3 off = ExitOffset(*s, side++);
    for (auto& e : s->elements) {
      Transform* t = e.get();
      if (!t) continue;
      if (s->needFade) FadeOut(t, 0, s->time);
      Tween::LocalMove(t, off, s->time).SetRelative().SetEase(momentEaseOut);
    }
    if (!s->elements.empty()) total += s->time;
  }
  for (auto& e : onlyFadeElements.elements) FadeOut(e.get(), 0, onlyFadeElements.time);
  if (!onlyFadeElements.elements.empty()) total += onlyFadeElements.time;
  Invoke("OnCompleteTween", total + 0.2f, [this] { OnCompleteTween(); });
}

// Without this step each showing would start one offset farther out. It assumes a finished exit;
// called at rest, it would push the elements off their places.
void UIBase::OnCompleteTween() {
  int side = 0;
  for (const UiElementSet* s : {&topElements, &bottomElements, &leftElements, &rightElements}) {
    Vector3 off = ExitOffset(*s, side++);
    for (auto& e : s->elements)
      if (Transform* t = e.get()) t->setLocalPosition(t->localPosition() - off);
  }
  gameObject()->SetActive(false);
}

void UIBase::ActiveButtons() {
  for (auto& b : buttons)
    if (Button* btn = b.get()) btn->setInteractable(true);
}

void UIBase::DeActiveButtons() {
  for (auto& b : buttons)
    if (Button* btn = b.get()) btn->setInteractable(false);
}

void UIBase::ScaleLoopObjects() {
  if (!IsScaleAnim) return;
  for (auto& e : AnimElements.elements)
    if (Transform* t = e.get()) Tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, 1, 1, 1).SetLoops(-1, LoopType::Yoyo);
}

// Does not look at IsScaleAnim, so pulses already running still stop after the flag has been
// cleared.
void UIBase::StopScaleLoopObjects() {
  for (auto& e : AnimElements.elements)
    if (Transform* t = e.get()) Tween::Kill(t, false);
}

void UIBase::Reflect(Fields<UIBase>& f) {
  f("topElements", &UIBase::topElements)("bottomElements", &UIBase::bottomElements)(
      "leftElements", &UIBase::leftElements)("rightElements", &UIBase::rightElements)(
      "onlyFadeElements", &UIBase::onlyFadeElements)("AnimElements", &UIBase::AnimElements)(
      "scaleElements", &UIBase::scaleElements)("momentEaseIn", &UIBase::momentEaseIn)(
      "momentEaseOut", &UIBase::momentEaseOut)("needBtnOpenSound", &UIBase::needBtnOpenSound)(
      "buttons", &UIBase::buttons)("needTweenOut", &UIBase::needTweenOut)("needFade", &UIBase::needFade)(
      "IsScaleAnim", &UIBase::IsScaleAnim);
}
