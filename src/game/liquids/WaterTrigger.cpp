#include "game/liquids/WaterTrigger.h"

#include <vector>

#include "base/GameLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/levels/GameManager.h"
#include "game/levels/GamePages.h"
#include "sound/SoundManager.h"

using namespace engine;
using BaseGame::GameManager;

namespace {
int BodiesUnder(GameObject* g) {
  if (!g) return 0;
  std::vector<Rigidbody2D*> bodies;
  g->GetComponentsInChildren<Rigidbody2D>(bodies);
  return static_cast<int>(bodies.size());
}
}  // namespace

void WaterTrigger::Start() { isSuccess = false; }

void WaterTrigger::ClearCounts() {
  totalWaterDrops = 0;
  waterDropsFilled = 0;
}

void WaterTrigger::InitLevelWaterLevels() {
  ClearCounts();
  water = GameObject::Find("Water");
  lava = GameObject::Find("Lava");
  if (water) totalWaterDrops = BodiesUnder(water.get());
  if (lava) totalLavarDrops = BodiesUnder(lava.get());
  levelCounted_ = true;
  // A level may hold more than one area (two bowls): they share the counts, so every one of
  // them judges from now on, not only the area the level start asked.
  GameManager* gm = GameManager::Instance.get();
  if (GameObject* level = gm ? gm->activeLevel() : nullptr) {
    std::vector<WaterTrigger*> areas;
    level->GetComponentsInChildren<WaterTrigger>(areas);
    for (WaterTrigger* a : areas) a->levelCounted_ = true;
  }
}

int WaterTrigger::StarsFor(int filled, int total) {
  int stars = 1;
  if (filled >= total * kTwoStarShare) stars = 2;
  if (filled >= total * kThreeStarShare) stars = 3;
  return stars;
}

// A developer shortcut: F wins the level at once, only while it is being played and
// undecided; a lost level must not turn into a win, nor a won one be paid twice.
void WaterTrigger::Update() {
  if (!Input::GetKeyDown(KeyCode::F)) return;
  if (!levelCounted_ || !GameManager::gameActive || GameManager::isPause || isSuccess || isFailed) return;
  if (GameManager* gm = GameManager::Instance.get()) gm->StartCoroutine(gm->LevelComplete());
}

void WaterTrigger::OnTriggerEnter2D(Collider2D* other) {
  GameObject* drop = other ? other->gameObject() : nullptr;
  if (!drop) return;
  GameManager* gm = GameManager::Instance.get();
  if (drop->layer() == GameLayers::water) {
    ++waterDropsFilled;
    if (gm)
      if (GameObject* fx = GameManager::SpawnEffect(gm->waterSplashEffect, drop->transform()->position())) {
        splash = fx->GetComponent<ParticleSystem>();
        if (ParticleSystem* ps = splash.get()) ps->Play();
      }
  }
  if (drop->layer() == GameLayers::lava) ++lavaDropsFilled;
  // The shared totals still hold the last level's counts until this level's drops are
  // counted; judging on them could win a retried level in its first second (the fish
  // settling into the bowl is enough).
  if (!levelCounted_) return;

  // Failure is tested first. A won area ignores later lava: the fish stays happy, no sad
  // sound plays and the won routine is not started a second time.
  if (totalLavarDrops > 0 && lavaDropsFilled >= kDeadlyLavaDrops && !isFailed && !isSuccess) {
    isFailed = true;
    Invoke("DelayToValidate", 1, [this] { DelayToValidate(); });
    if (gm) gm->MakeFishVerySad();
    return;
  }
  if (totalWaterDrops > 0 && waterDropsFilled >= totalWaterDrops * kWinShare && !isSuccess && !isFailed) {
    GameManager::gameActive = false;
    if (SoundManager* s = SoundManager::obj.get()) s->PlaySource2Clip(SoundManager::kGoalSound, 0);
    StartCoroutine(ShowStarsCollectedIG());
    if (gm) gm->MakeFishHappy();
    isSuccess = true;
  }
}

Routine WaterTrigger::ShowStarsCollectedIG() {
  co_await WaitForSeconds(2);
  GamePages::starsCollected = StarsFor(waterDropsFilled, totalWaterDrops);
  for (int i = 0; i < GamePages::starsCollected; ++i) {
    GameManager* gm = GameManager::Instance.get();
    if (GamePages* ui = gm ? gm->uiHandler() : GamePages::Get()) ui->ShowStar(i);
    co_await WaitForSeconds(0.5);
  }
  DelayToValidate();
}

void WaterTrigger::DelayToValidate() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (isFailed && !isSuccess)
    gm->LevelFail();
  else if (isSuccess)
    gm->StartCoroutine(gm->LevelComplete());
}
