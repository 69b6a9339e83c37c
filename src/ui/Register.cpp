/*
 * Registers the interface components with the engine under string names, and clears static state
 * that would otherwise outlive them. Registration also installs the hook through which other code
 * finds the page controller.
 */
#include "ui/Register.h"

#include "engine/core/Reflect.h"
#include "ui/AnimatorPop.h"
#include "ui/ButtonSound.h"
#include "ui/CoinsStatus.h"
#include "ui/FadeCurtain.h"
#include "ui/FadeEffectHandler.h"
#include "ui/FullScreenController.h"
#include "ui/LCAnimPage.h"
#include "ui/LoadingAnim.h"
#include "ui/LoopScaleTweenAnim.h"
#include "ui/MoveTweenAnim.h"
#include "ui/PageBackButton.h"
#include "ui/ScaleTweenAnim.h"
#include "ui/Settings.h"
#include "ui/UIBase.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"
#include "ui/ValueScrollAnim.h"

using engine::ComponentRegistry;

// The hook reads UIHandlerBase::Instance at each call, so it can be installed before a controller
// exists; callers must be ready for null until then.
void RegisterGameUiComponents() {
  // The level code and the collection reach the page controller through its interface.
  GamePages::find = []() -> GamePages* { return UIHandlerBase::Instance.get(); };
  ComponentRegistry::Add<UIHandlerBase>("UIHandlerBase");
  ComponentRegistry::Add<UiHandler>("UiHandler");
  ComponentRegistry::Add<CoinsStatus>("CoinsStatus");
  ComponentRegistry::Add<MoveTweenAnim>("MoveTweenAnim");
  ComponentRegistry::Add<ScaleTweenAnim>("ScaleTweenAnim");
  ComponentRegistry::Add<LoopScaleTweenAnim>("LoopScaleTweenAnim");
  ComponentRegistry::Add<FadeEffectHandler>("FadeEffectHandler");
  ComponentRegistry::Add<ValueScrollAnim>("ValueScrollAnim");
  ComponentRegistry::Add<LoadingAnim>("LoadingAnim");
  ComponentRegistry::Add<FullScreenController>("FullScreenController");
  ComponentRegistry::Add<LCAnimPage>("LCAnimPage");
  // This type has no include of its own above; it comes in through ui/UIBase.h.
  ComponentRegistry::Add<CommonUIActions>("CommonUIActions");
  ComponentRegistry::Add<UIBase>("UIBase");
  ComponentRegistry::Add<PageBackButton>("PageBackButton");
  ComponentRegistry::Add<Settings>("Settings");
  ComponentRegistry::Add<ButtonSound>("ButtonSound");
  ComponentRegistry::Add<AnimatorPop>("AnimatorPop");
  ComponentRegistry::Add<FadeCurtain>("FadeCurtain");
}

// Statics outlive the components that use them: without this, a new LoadingAnim would go on
// following the last load handed over in _AsyncProcess.
void ResetGameUiStatics() {
  UIHandlerBase::ResetStatics();
  LoadingAnim::ResetStatics();
}
