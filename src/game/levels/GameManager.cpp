/*
 * Runs a level from set-up to outcome. Awake publishes the instance and calls InitLevel, which
 * picks the level and its fish and starts BeginGame; that coroutine turns gameActive on a second
 * later unless the selection page is up. A loss goes through LevelFail, a win through
 * LevelComplete and then ShowLCUI, which steps through the result pages with timed waits. The
 * current level is a static number counted from 1, while stored preferences carry keys, best score
 * and the saved level.
 */
#include "game/levels/GameManager.h"

#include <string>

#include "base/AdManagerLink.h"
#include "base/GameEnums.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/actors/Fish.h"
#include "game/actors/FishesHandler.h"
#include "game/levels/HelpHandler.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/liquids/WaterTrigger.h"
#include "sound/SoundManager.h"

namespace BaseGame {

using namespace engine;

namespace {

constexpr int kWaterLayer = 9;
constexpr int kNoWaterLayer = 10;

void Report(AdManagerLink::PageType page, int score) {
  // The app manager lives in the start-up scene; a game scene opened on its own has none.
  if (AdManagerLink* ad = AdManagerLink::Get()) ad->RunActions(page, LevelSelectionHandler::currentLevel, score);
}

// The first component of type T on an object that is switched on in the active scene. The
// scene being activated may not have reached that object yet, so the objects' own switches
// decide, not whether they are awake.
template <class T>
T* FindInActiveScene() {
  std::vector<GameObject*> stack;
  const auto& roots = World::Current().activeScene().roots();
  // Pushing in reverse makes the stack pop in scene order, depth first: for roots A and B where A
  // has a child C, the visits go A, C, B.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Skipping before the children are pushed leaves out the whole branch below a switched-off
    // object.
    if (!g->activeSelf() || g->destroyed()) continue;
    if (T* t = g->GetComponent<T>()) return t;
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

Animator* FishAnimator(Fish* f) { return f ? f->GetComponent<Animator>() : nullptr; }

}  // namespace

// ---- creation ----

void GameManager::Awake() {
  // This must come before InitLevel: SetupFish hands over the chosen fish through Instance, and
  // without it the fish would stay unset.
  Instance = this;
  InitLevel();
  GamePages::starsCollected = 0;
  Report(AdManagerLink::PageType::InGame, 0);
  // With type1 the two layers ignore each other from the start; with type2 that waits until
  // MakeFishHappy.
  if (_waterType == WaterType::type1) Physics2D::IgnoreLayerCollision(kWaterLayer, kNoWaterLayer, true);
}

void GameManager::OnDestroy() {
  // Another controller may have taken Instance over by now, and its entry must stay.
  if (Instance.get() == this) Instance.reset();
}

GamePages* GameManager::uiHandler() const {
  if (GamePages* u = _uiHandler.get()) return u;
  return GamePages::Get();
}

GameObject* GameManager::activeLevel() const {
  // Levels count from 1 and the list from 0, so level 3 is levelsList[2]. A number outside the
  // list gives null, which callers have to check.
  int i = LevelSelectionHandler::currentLevel - 1;
  if (i < 0 || i >= static_cast<int>(levelsList.size())) return nullptr;
  return levelsList[i].get();
}

WaterTrigger* GameManager::levelWaterTrigger() const {
  GameObject* level = activeLevel();
  return level ? level->GetComponentInChildren<WaterTrigger>() : nullptr;
}

GameObject* GameManager::SpawnEffect(const Ref<GameObject>& effect, Vector3 at) {
  GameObject* tpl = effect.get();
  if (!tpl) return nullptr;
  GameObject* copy = Instantiate(tpl, at, tpl->transform()->rotation());
  if (!copy) return nullptr;
  // The copy lives long enough for its last particles: delay 0, duration 1 and lifetime 2 give 3
  // seconds. A looping effect, or one without a particle system on its top object, gets no timed
  // removal here.
  if (ParticleSystem* ps = copy->GetComponent<ParticleSystem>(); ps && !ps->main.looping)
    Destroy(copy, ps->main.startDelay + ps->main.duration + ps->main.startLifetime);
  return copy;
}

// ---- level start ----

void GameManager::InitLevel() {
  // With nothing saved yet, the current level number serves as the default.
  int saved = PlayerPrefs::GetInt(GameEnums::levelsCompleted, LevelSelectionHandler::currentLevel);
  // A saved level outside the level list (typed into the level-entry scene, or a list that
  // shrank) plays the nearest level that exists, and the saved value follows, so the level
  // map and the next-level action see the level actually played.
  int count = static_cast<int>(levelsList.size());
  // With 20 levels, a saved 25 becomes 20 and a saved 0 becomes 1, and both are written back. With
  // an empty list only the lower bound applies and the saved value is left alone.
  int level = saved < 1 ? 1 : saved;
  if (count > 0 && level > count) level = count;
  if (level != saved && count > 0) {
    Log::Warn("saved level " + std::to_string(saved) + " is outside the " + std::to_string(count) +
              " levels; playing level " + std::to_string(level));
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, level);
  }
  LevelSelectionHandler::currentLevel = level;
  isPause = false;

  // Both lists go off before the chosen level goes on, so a level left on in the scene does not
  // play beside it.
  for (auto& l : levelsList)
    if (GameObject* g = l.get()) g->SetActive(false);
  for (auto& l : bLevelsList)
    if (GameObject* g = l.get()) g->SetActive(false);
  if (GameObject* g = activeLevel()) g->SetActive(true);

  GamePages* ui = uiHandler();
  if (ui) ui->ShowLevelNumber("LEVEL " + std::to_string(level));

  // BeginGame opens with a wait, so the rest of this set-up is done before it touches the level.
  StartCoroutine(BeginGame());

  if (ui) {
    ui->HideStars();
    ui->ShowStoredKeys();
  }

  FishesHandler* holder = FindInActiveScene<FishesHandler>();
  // The order matters here. The holder compares itself with currentFHandler when it is first
  // switched on, SetupFish then fills in fish, and MakeFishSad works on that fish.
  currentFHandler = holder;
  if (holder) holder->SetupFish();
  MakeFishSad();

  if (ui) {
    ui->FadeInGame();
    ui->ShowFishBtn(true);
  }
}

Routine GameManager::BeginGame() {
  co_await WaitForSeconds(1);
  if (WaterTrigger* area = levelWaterTrigger())
    area->InitLevelWaterLevels();
  else
    // Without an area the counts stay as they are; the level still plays (pins, enemies).
    Log::Warn("level " + std::to_string(LevelSelectionHandler::currentLevel) + " has no collection area");
  HelpHandler* help = _helpHandler ? _helpHandler.get() : HelpHandler::Instance.get();
  if (help) help->ShowHelps();
  // After the sixth completion the next level is set up behind the fish selection page;
  // play begins when that page closes (it turns input on), not under it.
  GamePages* ui = uiHandler();
  bool selectionUp = ui && ui->IsPageUp(3);
  if (!selectionUp) gameActive = true;
  Log::Debug("level " + std::to_string(LevelSelectionHandler::currentLevel) + " started");
}

// ---- outcomes ----

void GameManager::LevelFail() {
  isPause = true;
  // Fish::OnCollisionEnter2D tests this flag first, so touches after the loss no longer do
  // anything to the fish.
  gameActive = false;
  Report(AdManagerLink::PageType::LFBefore, 0);
  if (GamePages* ui = uiHandler()) {
    ui->StartCoroutine(ui->ShowPageFun(1, 0.3f));
    ui->ShowFailTime(0.3f);
  }
  // Vibration counts as on when no choice has been stored.
  if (PrefsX::GetBool("_vibration", true))
    if (Engine* e = Engine::CurrentOrNull()) e->platform().vibrator().Vibrate(200);
}

Routine GameManager::LevelComplete() {
  if (Fish* f = fish.get()) Tween::Kill(f->gameObject(), false);
  isPause = true;
  ++totalCompletes;
  ++completesCount;
  ++completesForChest;
  ++completesForUpgrade;
  // With chestToOpenLevels at 3, every third win earns a key and restarts totalCompletes at 0. The
  // test for a positive value also keeps the remainder from dividing by zero.
  if (chestToOpenLevels > 0 && totalCompletes % chestToOpenLevels == 0) {
    totalCompletes = 0;
    // Keys stop at 3. The page gets the key's index, counted from 0: going from 0 keys to 1 passes
    // 0, and a win with 3 already held passes 2.
    int keys = Mathf::Clamp(PlayerPrefs::GetInt(GameEnums::keysCollected, 0) + 1, 0, 3);
    PlayerPrefs::SetInt(GameEnums::keysCollected, keys);
    if (GamePages* ui = uiHandler()) ui->StartCoroutine(ui->CollectAKey(keys - 1));
    co_await WaitForSeconds(3);
  }
  StartCoroutine(ShowLCUI());
}

// The waits add up to 4 seconds before the result page: 1.2 for the fade, 0.3 after the levels go
// off, and 2.5 on page 7.
Routine GameManager::ShowLCUI() {
  if (GamePages* ui = uiHandler()) ui->FadeOutGame();
  co_await WaitForSeconds(1.2);
  DisableLevels();
  co_await WaitForSeconds(0.3);
  if (GamePages* ui = uiHandler()) ui->StartCoroutine(ui->ShowPageFun(7, 0));
  // This runs before the new score is drawn, so it reports the best score from earlier wins.
  Report(AdManagerLink::PageType::LCBefore, PlayerPrefs::GetInt(GameEnums::bestScore, 0));
  co_await WaitForSeconds(2.5);
  // The score is a random draw and does not depend on how the level was played.
  Score = Random::Range(50, 100);
  if (Score > PlayerPrefs::GetInt(GameEnums::bestScore, 0)) PlayerPrefs::SetInt(GameEnums::bestScore, Score);
  if (GamePages* ui = uiHandler()) {
    ui->StartCoroutine(ui->ShowPageFun(2, 0));
    ui->StartCoroutine(ui->ShowScores());
    // With bossLevel at 5, the first button condition holds when completesForChest is 5, 10 and so
    // on; the second needs all three keys.
    ui->ShowResultButtons(bossLevel > 0 && completesForChest % bossLevel == 0,
                          PlayerPrefs::GetInt(GameEnums::keysCollected, 0) > 2);
  }
  WaterTrigger::ClearCounts();
}

void GameManager::ShowLevelCompleteAgain() {
  GamePages* ui = uiHandler();
  if (!ui) return;
  // The keys are read afresh, so the button follows a RemoveKeys made since the page was last up.
  // The score is not drawn again.
  ui->ShowChestButton(PlayerPrefs::GetInt(GameEnums::keysCollected, 0) > 2);
  ui->StartCoroutine(ui->ShowPageFun(2, 0));
}

void GameManager::BonusLevelComplete() {
  if (GameObject* g = GameObject::Find("RCCCanvas"))
    if (Canvas* c = g->GetComponent<Canvas>()) c->setEnabled(false);
  isPause = true;
  if (GamePages* ui = uiHandler()) ui->StartCoroutine(ui->ShowPageFun(5, 1));
}

void GameManager::RemoveKeys() { PlayerPrefs::SetInt(GameEnums::keysCollected, 0); }

// Calls wired by name find these methods through the strings, which therefore have to match the
// wiring even if a method is renamed.
void GameManager::Actions(engine::Actions<GameManager>& a) {
  a("RemoveKeys", &GameManager::RemoveKeys)("BonusLevelComplete", &GameManager::BonusLevelComplete)(
      "DeactivateGame", &GameManager::DeactivateGame)("ActivateGame", &GameManager::ActivateGame);
}

void GameManager::DeactivateGame() { gameActive = false; }
void GameManager::ActivateGame() { gameActive = true; }

void GameManager::DisableLevels() {
  for (auto& l : levelsList)
    if (GameObject* g = l.get()) g->SetActive(false);
}

// ---- fish moods ----

void GameManager::MakeFishSad() {
  Fish* f = fish.get();
  if (!f) return;
  // Only Happy is cleared. Sad stays as it was, so a MoodSprite following this animator shows its
  // normal sprite unless Sad is on.
  if (Animator* a = FishAnimator(f)) a->SetBool("Happy", false);
  Tween::Kill(f->gameObject(), false);
}

void GameManager::MakeFishVerySad() {
  Fish* f = fish.get();
  if (f) {
    // Happy can stay on, because MoodSprite lets Sad win.
    if (Animator* a = FishAnimator(f)) a->SetBool("Sad", true);
    Tween::Kill(f->gameObject(), false);
  }
  if (SoundManager* s = SoundManager::obj.get()) s->PlaySource3Clip(3, 0, " no char sound");
}

void GameManager::MakeFishHappy() {
  if (SoundManager* s = SoundManager::obj.get()) s->PlaySource3Clip(2, 0, " no char sound");
  Fish* f = fish.get();
  if (f) {
    if (Animator* a = FishAnimator(f)) a->SetBool("Happy", true);
    Tween::Kill(f->gameObject(), true);
  }
  // The water's side of the win happens with or without a fish to celebrate.
  if (_waterType == WaterType::type2) {
    // This has to be set before the type 2 swim below reads it. The water type and the fish's
    // movement type are separate settings.
    distanceToMove = 1.2f;
    Physics2D::IgnoreLayerCollision(kWaterLayer, kNoWaterLayer, true);
  }
  if (!f) return;
  Transform* t = f->transform();
  Rigidbody2D* body = f->GetComponent<Rigidbody2D>();
  if (type == 2) {
    // The tween sets the position from here on, and a physics body would pull against it.
    if (body) Destroy(body);
    // The tween may finish after this controller has gone, so the callback holds a Ref and tests
    // it instead of using a bare pointer.
    Ref<GameManager> self(this);
    // The first leg is half length, to centre the swim on the starting point. With a distance of
    // 1.2 the fish goes to 0.6, then to -0.6, then back to 0.6 along its right direction.
    Tween::Move(t, t->position() + t->right() * (distanceToMove * 0.5f), 1).SetEase(Ease::Linear).OnComplete([self] {
      if (GameManager* gm = self.get()) gm->NextDirection1();
    });
  } else if (type == 1) {
    if (body) Destroy(body);
    Tween::MoveX(t, t->position().x + 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
  } else if (type == 0) {
    // The fish keeps its body here, so it must not tumble while the tween lifts it.
    if (body) body->setFreezeRotation(true);
    Tween::MoveY(t, t->position().y + 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  }
  // These apply whatever the type is, even for a value that has no movement above.
  f->AlphaFish(0.65f);
  f->EnableSecondCollider();
}

// The right direction comes from the rotation, which flipping the scale leaves alone, so
// the fish swims between two points distanceToMove apart.
void GameManager::NextDirection1() { SwimLeg(-1, &GameManager::NextDirection2); }
void GameManager::NextDirection2() { SwimLeg(1, &GameManager::NextDirection1); }

// Each leg mirrors the fish, swims for one second and lets its completion start the opposite leg.
// The chain goes on until a leg finds no fish or its tween does not complete.
void GameManager::SwimLeg(float way, void (GameManager::*next)()) {
  Fish* f = fish.get();
  if (!f) return;
  Transform* t = f->transform();
  Vector3 s = t->localScale();
  t->setLocalScale({-s.x, s.y, s.z});
  Ref<GameManager> self(this);
  Tween::Move(t, t->position() + t->right() * (way * distanceToMove), 1).SetEase(Ease::Linear).OnComplete([self, next] {
    if (GameManager* gm = self.get()) (gm->*next)();
  });
}

// ---- every frame ----

void GameManager::Update() {
  if (!Input::GetMouseButtonDown(0) || !gameActive) return;
  // On a screen 1000 high, a press at y 250 hides the fish button and one at 150 leaves it.
  // InitLevel shows it again.
  if (Input::mousePosition().y > 0.2f * Screen::height())
    if (GamePages* ui = uiHandler()) ui->ShowFishBtn(false);
}

// Only designer-set values are listed; fish and currentFHandler are left out because set-up fills
// them in on each run.
void GameManager::Reflect(Fields<GameManager>& f) {
  f("levelsList", &GameManager::levelsList)("bLevelsList", &GameManager::bLevelsList)(
      "_uiHandler", &GameManager::_uiHandler)("_helpHandler", &GameManager::_helpHandler)(
      "lavaEffect", &GameManager::lavaEffect)("lavaWaterContactEffect", &GameManager::lavaWaterContactEffect)(
      "blastEffect", &GameManager::blastEffect)("waterSplashEffect", &GameManager::waterSplashEffect)(
      "PinMoveCamera", &GameManager::PinMoveCamera)("type", &GameManager::type)(
      "distanceToMove", &GameManager::distanceToMove)("_waterType", &GameManager::_waterType);
}

}  // namespace BaseGame
