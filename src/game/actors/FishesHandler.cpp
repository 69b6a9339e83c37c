#include "game/actors/FishesHandler.h"

#include "base/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefsStore.h"
#include "game/actors/Fish.h"
#include "game/levels/GameManager.h"

using namespace engine;
using BaseGame::GameManager;

namespace {
void SetMood(GameObject* fish, bool happy, bool sad) {
  if (!fish) return;
  if (Animator* a = fish->GetComponent<Animator>()) {
    a->SetBool("Happy", happy);
    a->SetBool("Sad", sad);
  }
}
}  // namespace

FishesHandler::FishesHandler(const FishesHandler& o)
    : Component(o),
      fishes(o.fishes),
      waterTrigger(o.waterTrigger),
      isInagame(o.isInagame),
      fishUnlockPage(o.fishUnlockPage),
      sadOnPage(o.sadOnPage),
      isFishDynamic(o.isFishDynamic) {}

void FishesHandler::SetupFish() {
  if (fishes.empty()) return;
  // The collection may hold more fish than this holder (a scene made for fewer): the
  // first fish stands in rather than reading past the list.
  int i = selectedFish >= 0 && selectedFish < static_cast<int>(fishes.size()) ? selectedFish : 0;
  for (auto& f : fishes)
    if (GameObject* g = f.get()) g->SetActive(false);
  GameObject* chosen = fishes[i].get();
  if (!chosen) return;
  chosen->SetActive(true);
  if (GameManager* gm = GameManager::Instance.get()) gm->fish = chosen->GetComponent<Fish>();
  if (isFishDynamic) {
    if (Rigidbody2D* rb = chosen->GetComponent<Rigidbody2D>()) rb->setFreezeRotation(true);
    if (GameObject* area = waterTrigger.get()) area->SetParent(chosen, true);
  }
}

void FishesHandler::OnEnable() {
  bool first = !enabledBefore_;
  enabledBefore_ = true;
  if (isInagame) {
    SetupFish();
    GameObject* chosen = nullptr;
    if (!fishes.empty()) {
      int i = selectedFish >= 0 && selectedFish < static_cast<int>(fishes.size()) ? selectedFish : 0;
      chosen = fishes[i].get();
    }
    // Within one scene load the holder and the level controller may start in either order.
    // The level start decides: the fish starts the level sad. So when the controller has
    // already set this holder up, the holder's own first switch-on leaves the fish sad
    // instead of cheering it up.
    GameManager* gm = GameManager::Instance.get();
    if (first && gm && gm->currentFHandler.get() == this)
      SetMood(chosen, false, false);
    else
      SetMood(chosen, true, false);
  }
  if (sadOnPage && !fishes.empty()) {
    // The fish in play, as the player lost it: sad. Nothing here touches the level.
    int n = static_cast<int>(fishes.size());
    int i = selectedFish >= 0 && selectedFish < n ? selectedFish : 0;
    for (int k = 0; k < n; ++k)
      if (GameObject* g = fishes[k].get()) g->SetActive(k == i);
    SetMood(fishes[i].get(), false, true);
  }
  if (fishUnlockPage && !fishes.empty()) {
    int n = static_cast<int>(fishes.size());
    int i = Mathf::Clamp(PlayerPrefs::GetInt(GameEnums::fishesAvailable, 0), 0, n - 1);
    for (auto& f : fishes)
      if (GameObject* g = f.get()) g->SetActive(false);
    if (GameObject* g = fishes[i].get()) {
      g->SetActive(true);
      SetMood(g, true, false);
    }
  }
}

void FishesHandler::Reflect(Fields<FishesHandler>& f) {
  f("fishes", &FishesHandler::fishes)("waterTrigger", &FishesHandler::waterTrigger)(
      "isInagame", &FishesHandler::isInagame)("fishUnlockPage", &FishesHandler::fishUnlockPage)(
      "sadOnPage", &FishesHandler::sadOnPage)("isFishDynamic", &FishesHandler::isFishDynamic);
}
