#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"
#include "ui/AnimatorPop.h"
#include "ui/ButtonSound.h"
#include "ui/FadeCurtain.h"
#include "ui/PageBackButton.h"
#include "ui/Settings.h"
#include "ui/SoundManager.h"
#include "ui/UIBase.h"
#include "ui/UIHandlerBase.h"

using engine::ComponentRegistry;

void RegisterGameUiComponents() {
  ComponentRegistry::Add<UIHandlerBase>("UIHandlerBase");
  ComponentRegistry::Add<SoundManager>("SoundManager");
  ComponentRegistry::Add<CommonUIActions>("CommonUIActions");
  ComponentRegistry::Add<UIBase>("UIBase");
  ComponentRegistry::Add<PageBackButton>("PageBackButton");
  ComponentRegistry::Add<Settings>("Settings");
  ComponentRegistry::Add<ButtonSound>("ButtonSound");
  ComponentRegistry::Add<AnimatorPop>("AnimatorPop");
  ComponentRegistry::Add<FadeCurtain>("FadeCurtain");
}

void ResetGameUiStatics() {
  UIHandlerBase::ResetStatics();
  SoundManager::ResetStatics();
}
