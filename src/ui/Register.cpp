#include "app/GameRegistry.h"
#include "engine/core/Reflect.h"
#include "ui/SoundManager.h"
#include "ui/UIHandlerBase.h"

using engine::ComponentRegistry;

void RegisterGameUiComponents() {
  ComponentRegistry::Add<UIHandlerBase>("UIHandlerBase");
  ComponentRegistry::Add<SoundManager>("SoundManager");
}

void ResetGameUiStatics() {
  UIHandlerBase::ResetStatics();
  SoundManager::ResetStatics();
}
