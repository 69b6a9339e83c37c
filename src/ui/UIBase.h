// The entry and exit animation of a page: groups of elements slide, fade or grow in when the
// page is switched on, and slide and fade out when the page controller sends the page out.
// The page's buttons stay unclickable until the entry has settled.
#pragma once

#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Reflect.h"
#include "ui/CommonUIActions.h"

namespace engine {
class Button;
}

// One group of elements that move together. Element i starts its entry after
// Delay + elementsDelay * i.
struct UiElementSet {
  std::vector<engine::Ref<engine::Transform>> elements;
  float distance = 500;  // local units off their place
  float time = 0.4f;     // seconds per element's move, fade or scale
  float Delay = 0;
  float elementsDelay = 0.01f;
  bool needFade = true;

  float StartDelay(size_t i) const { return Delay + elementsDelay * static_cast<float>(i); }
  static void Reflect(engine::Fields<UiElementSet>& f);
};

class UIBase : public CommonUIActions {
 public:
  UiElementSet topElements, bottomElements, leftElements, rightElements, onlyFadeElements, AnimElements, scaleElements;
  engine::Ease momentEaseIn = engine::Ease::OutBack;
  engine::Ease momentEaseOut = engine::Ease::OutBounce;
  // False: the top set does not animate in (it still leaves).
  bool needBtnOpenSound = true;
  // Seconds from entry until the buttons are clickable; computed when the page is created.
  float totalDelay = 0;
  std::vector<engine::Ref<engine::Button>> buttons;
  // False: the page is switched off at once when sent out.
  bool needTweenOut = true;
  // False: nothing fades in (fading out still happens).
  bool needFade = true;
  bool IsScaleAnim = false;

  void Awake() override;
  void OnEnable() override;

  void TweenInAllElements();
  void TweenOutAllElements();
  void ScaleAllElements();
  void FadeIn(engine::Transform* element, float delay, float time);
  // `delay` is not used: fading out starts at once.
  void FadeOut(engine::Transform* element, float delay, float time);
  void ActiveButtons();
  void DeActiveButtons();
  void CalcTotalPageDelayToSettle();
  // Runs when the exit has finished: puts the sliding elements back and switches the page off.
  virtual void OnCompleteTween();
  void ScaleLoopObjects();
  void StopScaleLoopObjects();

  static void Reflect(engine::Fields<UIBase>& f);
};
