/*
 * Moves a bar from empty towards full by elapsed time and asks for the game scene on the first
 * frame it is full. The bar is also the clock: Update does nothing without one.
 */
#include "game/levels/LaunchLoading.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/levels/GamePages.h"

using namespace engine;

void LaunchLoading::Awake() {
  if (Image* bar = loadingBar.get()) bar->setFillAmount(0);
}

void LaunchLoading::Update() {
  Image* bar = loadingBar.get();
  if (!bar) return;
  // Scaled by frame time, so the speed does not depend on the frame rate: a 0.05 s frame adds
  // 0.01.
  bar->setFillAmount(bar->fillAmount() + Time::deltaTime() * 0.2f);
  // The bar stays full while the scene loads; ask for it only once.
  if (bar->fillAmount() >= 1 && !stopLoading) {
    SceneLoader::LoadScene(GamePages::GameSceneName);
    stopLoading = true;
  }
}

void LaunchLoading::OpenToSetLevel() { SceneLoader::LoadScene("SetLevel"); }

void LaunchLoading::Actions(engine::Actions<LaunchLoading>& a) { a("OpenToSetLevel", &LaunchLoading::OpenToSetLevel); }

void LaunchLoading::Reflect(Fields<LaunchLoading>& f) { f("loadingBar", &LaunchLoading::loadingBar); }
