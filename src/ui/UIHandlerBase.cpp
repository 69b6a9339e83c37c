/*
 * Runs a scene's whole-screen pages and the HUD, result, coin and sound operations around a level.
 * A page request goes through ShowPageFun, which sends out the pages that are up, waits, switches
 * the new one on and then has AfterPageUp handle its music and ad report. Longer sequences are
 * coroutines, tweens and delayed calls started on this controller. Level results travel in
 * GameManager's static fields and in PlayerPrefs, so the order in which routines read and reset
 * them matters. StartPageIndex is static and carries the page to open into the next scene.
 */
#include "ui/UIHandlerBase.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "base/AdManagerLink.h"
#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "collection/UpgradeHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HashTween.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelSelectionHandler.h"
#include "game/levels/Timer.h"
#include "sound/SoundManager.h"
#include "ui/UIBase.h"
#if __has_include("game/actors/Fish.h")
#include "game/actors/Fish.h"
// Set only when the header is found, so FishViewportPoint still compiles in a build that has no
// Fish type.
#define PINFALL_UI_HAS_FISH 1
#endif

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;
using PageType = AdManagerLink::PageType;

namespace {

// A substring match, so a scene whose name merely contains GameSceneName counts as in game; Start
// compares the whole name instead.
bool InGameScene() {
  return SceneLoader::GetActiveScene().name().find(UIHandlerBase::GameSceneName) != std::string::npos;
}

// Ad reports need the app manager; a scene started on its own has none.
void Report(PageType page, int score) {
  if (AdManagerLink* am = AdManagerLink::Get()) am->RunActions(page, LevelSelectionHandler::currentLevel, score);
}

int BestScore() { return PlayerPrefs::GetInt(GameEnums::bestScore, 0); }

void SwitchOffCanvasOf(const std::string& objectName) {
  if (GameObject* go = GameObject::Find(objectName))
    if (Canvas* c = go->GetComponent<Canvas>()) c->setEnabled(false);
}

void DestroyNamed(const std::string& objectName) {
  if (GameObject* go = GameObject::Find(objectName)) Destroy(go);
}

// An empty reference is skipped, which lets callers pass optional scene fields without testing
// them first.
void SetActive(const Ref<GameObject>& r, bool on) {
  if (GameObject* go = r.get()) go->SetActive(on);
}

bool SoundsAudible() { return SoundManager::obj && !SoundManager::ismutesound; }

void PlayOwnSound(GameObject* go) {
  if (!go || !SoundsAudible()) return;
  if (AudioSource* a = go->GetComponent<AudioSource>()) a->Play();
}

ParticleSystem* ParticlesBelow(GameObject* go) {
  return go ? go->GetComponentInChildren<ParticleSystem>(true) : nullptr;
}

// A page element's burst: particles live in the world, so the burst is emitted at the
// world point under the element's centre, at once, before the element's pop scales it.
void BurstUnder(GameObject* element) {
  ParticleSystem* ps = ParticlesBelow(element);
  RectTransform* rt = element ? element->rectTransform() : nullptr;
  Camera* cam = Camera::main();
  if (!ps || !rt || !cam) return;
  Vector3 c[4];
  rt->GetWorldCorners(c);  // interface corners are screen pixels
  // Corners 0 and 2 are diagonal opposites, so their average is the centre: (100, 200) and (300,
  // 400) give (200, 300).
  Vector3 at = cam->ScreenToWorldPoint({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
  // Only x and y move. The system keeps its own depth, since the converted point's z comes from
  // the 0 passed in.
  ps->transform()->setPosition({at.x, at.y, ps->transform()->position().z});
  // Emits as many particles as the configured bursts add up to: bursts of 8 and 12 give 20. With
  // no bursts, or a total of zero, it falls back to 10.
  int count = 0;
  for (const ParticleBurst& b : ps->emission.bursts) count += b.count;
  ps->Emit(count > 0 ? count : 10);
}

// A whole number of coins, held within int (a doubled score could overflow on repeats).
int Saturate(int64_t v) {
  // The argument is 64-bit so that the excess is still visible here: 1,200,000,000 doubled is
  // 2,400,000,000, which comes back as 2,147,483,647.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Percent as a plain decimal number: "80", "33.33333".
std::string Decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The point the flying key starts from, in viewport coordinates of the main camera.
Vector2 FishViewportPoint() {
#ifdef PINFALL_UI_HAS_FISH
  // Each missing link, be it manager, fish or camera, falls through to the centre point below.
  if (GameManager* gm = GameManager::Instance.get())
    if (Fish* f = gm->fish.get())
      if (Camera* cam = Camera::main()) return cam->WorldToViewportPoint(f->transform()->position()).xy();
#endif
  return {0.5f, 0.5f};  // no fish in this scene: the middle of the screen
}

}  // namespace

// ---- Creation and page changes ----

void UIHandlerBase::Awake() {
  // The controller that woke last is the registered one.
  Instance = this;
  CheckSoundBtn();
}

void UIHandlerBase::OnDestroy() {
  // Clears the registration only if it is still this object's, so a controller that has already
  // taken over is not unregistered by the old one going away.
  if (Instance.get() == this) Instance.reset();
}

void UIHandlerBase::Start() {
  // StartPageIndex outlives the scene, so a value set before a scene load, as Retry does, decides
  // the page opened here.
  StartCoroutine(ShowPageFun(StartPageIndex, 0));
  if (SceneLoader::GetActiveScene().name() == GameSceneName)
    if (Button* b = testVideoButton.get()) b->gameObject()->SetActive(false);
  totalFails = 0;
}

void UIHandlerBase::ShowPage(int index, float delay) { StartCoroutine(ShowPageFun(index, delay)); }

// Reads the page object's own active flag, so a page playing its exit animation counts as up until
// it is switched off. An index out of range or an empty slot counts as down.
bool UIHandlerBase::IsPageUp(int index) const {
  return index >= 0 && static_cast<size_t>(index) < pages.size() && pages[index] && pages[index]->activeSelf();
}

Routine UIHandlerBase::ShowPageFun(int index, float delay) {
  // Changes at the request, before the delay, so during the wait it already names a page that is
  // not up yet.
  currentPageIndex = index;
  for (size_t i = 0; i < pages.size(); ++i) {
    GameObject* p = pages[i].get();
    if (!p || !p->activeSelf()) continue;
    // The requested page is sent out too when it is up: callers ask only for pages that are not.
    if (UIBase* ui = p->GetComponent<UIBase>())
      ui->TweenOutAllElements();
    else
      p->SetActive(false);
    // Overwritten for each page found up, so the highest index wins: with pages 2 and 6 up it ends
    // as 6. With none up it keeps its earlier value.
    lastPageIndex = static_cast<int>(i);
  }
  co_await WaitForSeconds(delay);
  // An index out of range, or an empty slot, still sends out the pages that were up but brings
  // nothing in.
  if (index >= 0 && index < static_cast<int>(pages.size()))
    if (GameObject* p = pages[index].get()) p->SetActive(true);
  if (index == 0) totalContinues = 0;
  Log::Debug("page " + std::to_string(index) + " up");
  AfterPageUp(index);
}

SoundManager* UIHandlerBase::Music() const {
  if (SoundManager* s = _soundManager.get()) return s;
  return SoundManager::obj.get();  // a scene that did not wire its player still has one
}

// Runs once the requested page has been switched on. An index can stand for different pages in
// different scenes, so several cases depend on whether this is the game scene: 2 and 3 act only
// there, 5 only elsewhere.
void UIHandlerBase::AfterPageUp(int index) {
  bool game = InGameScene();
  SoundManager* music = Music();
  switch (index) {
    case 0:
      totalContinues = 0;
      if (music) music->PlayBgOf(0, true, 0);
      Report(PageType::InGame, 0);
      break;
    case 1:
      Report(PageType::LFPage, 0);
      if (music) music->PlayBgOf(1, !game, 0);
      break;
    case 2:
      if (!game) break;
      if (music) music->PlayBgOf(2, false, 0);
      Report(PageType::LCPage, BestScore());
      break;
    case 3:
      if (!game) break;
      Report(PageType::Upgrade, 0);
      if (music) music->StopBgM();
      break;
    case 4:
      Report(PageType::Pause, 0);
      break;
    case 5:
      // Retry opens page 5 of the menu scene, which is how this report is reached after a retry.
      if (!game) Report(PageType::Upgrade, BestScore());
      break;
    default:
      break;
  }
}

// ---- Level start ----

void UIHandlerBase::ShowLevelNumber(const std::string& label) {
  if (Text* t = levelTxt.get()) t->setText(label);
  if (Text* t = lcLevelNumTxt.get()) t->setText(label);
}

void UIHandlerBase::ShowResultButtons(bool bossLevel, bool chest) {
  if (GameObject* b = bossLvlBtn.get()) b->SetActive(bossLevel);
  if (GameObject* b = chestBtn.get()) b->SetActive(chest);
}

void UIHandlerBase::ShowChestButton(bool chest) {
  if (GameObject* b = chestBtn.get()) b->SetActive(chest);
}

void UIHandlerBase::HideStars() {
  // ShowStars takes its count from this static, so a level must start from zero or the last
  // level's stars would be shown again.
  starsCollected = 0;
  for (auto& s : stars) SetActive(s, false);
  ResetLCStars();
}

// Puts the complete page's stars back to rest. The animators are disabled because ShowStars starts
// each star by enabling its animator.
void UIHandlerBase::ResetLCStars() {
  for (auto& a : starAnimators) {
    Animator* anim = a.get();
    if (!anim) continue;
    if (Image* img = anim->GetComponent<Image>()) img->setEnabled(false);
    anim->setEnabled(false);
    if (ParticleSystem* ps = ParticlesBelow(anim->gameObject())) ps->Stop();
  }
}

void UIHandlerBase::ShowStoredKeys() {
  // All slots go off first, then the first n come on: a stored count of 2 lights slots 0 and 1. A
  // count above the number of slots lights them all.
  for (auto& k : keys) SetActive(k, false);
  int n = PlayerPrefs::GetInt(GameEnums::keysCollected, 0);
  for (int i = 0; i < n && i < static_cast<int>(keys.size()); ++i) SetActive(keys[i], true);
}

void UIHandlerBase::FadeInGame() {
  if (Animator* a = fadeAnimator.get()) {
    // An animator that is still disabled gets no trigger and is only enabled; the trigger is for
    // one already running, for instance after FadeOutGame.
    if (a->enabled()) a->SetTrigger("in");
    a->setEnabled(true);
  }
  if (showBossIntro) {
    // Cleared as it is used, so one announcement from ShowBossLevelProgress gives one intro, put
    // away two seconds later.
    showBossIntro = false;
    SetActive(bossIntro, true);
    Invoke("HideBossIntro", 2, [this] { HideBossIntro(); });
  }
}

void UIHandlerBase::FadeOutGame() {
  if (Animator* a = fadeAnimator.get()) {
    a->setEnabled(true);
    a->SetTrigger("out");
  }
}

void UIHandlerBase::HideBossIntro() { SetActive(bossIntro, false); }

void UIHandlerBase::ShowFishBtn(bool show) { SetActive(FishBtn, show); }

// ---- During play ----

void UIHandlerBase::ShowStar(int i) {
  if (i < 0 || i >= static_cast<int>(stars.size())) return;
  GameObject* s = stars[i].get();
  if (!s) return;
  s->SetActive(true);
  BurstUnder(s);
  Tween::PunchScale(s->transform(), {3, 3, 3}, 0.5f, 1, 2).From();
  PlayOwnSound(s);
}

void UIHandlerBase::ShowScoreIngame(const std::string& text) { SetText(0, text); }

// A position past the end or an unwired label is ignored, so a scene may supply fewer text fields
// than the code writes to.
void UIHandlerBase::SetText(size_t position, const std::string& text) {
  if (position < textfields.size())
    if (Text* t = textfields[position].get()) t->setText(text);
}

Routine UIHandlerBase::CollectAKey(int index) {
  GameObject* tmpl = keyRef.get();
  Transform* org = keyOrgPoint.get();
  // Without the flying key's template the key still lands in its slot on time.
  Ref<GameObject> key;
  if (tmpl && org) {
    key = Instantiate(tmpl, org->root()->gameObject());
    if (RectTransform* rt = key->rectTransform()) {
      Vector2 at = FishViewportPoint();
      Vector2 ap = rt->anchoredPosition();
      // Anchors are fractions of the parent's rectangle, so a viewport point of 0 to 1 can be used
      // as one directly. The anchored position is saved before and restored after, which keeps the
      // template's offset relative to the new anchor.
      rt->anchorMin = rt->anchorMax = at;
      rt->setAnchoredPosition(ap);
    }
    key->SetActive(true);
  }
  co_await WaitForSeconds(1.5);
  // Checked once for the flight and the landing. With a bad index the key still shrinks or grows
  // to unit scale and is destroyed, but no slot lights.
  bool slot = index >= 0 && index < static_cast<int>(keys.size()) && keys[index];
  if (GameObject* k = key.get()) {
    if (slot) Tween::Move(k->transform(), keys[index]->transform()->position(), 1);
    Tween::Scale(k->transform(), Vector3::one(), 1);
  }
  co_await WaitForSeconds(1);
  if (GameObject* k = key.get()) Destroy(k);
  if (slot) SetActive(keys[index], true);
}

// ---- Level complete ----

Routine UIHandlerBase::ShowScores() {
  co_await WaitForSeconds(0.5);
  StartCoroutine(ShowStars());
  StartCoroutine(ShowBossLevelProgress());
  StartCoroutine(CalcFishProgress());
  co_await WaitForSeconds(2);
  // Halves go to the even neighbour: 66 pays 99, 67 pays 100.
  GameManager::coinsCollected = Mathf::RoundToInt(GameManager::Score * 1.5);
  if (!textfields.empty()) {
    HashTween::ValueTo(
        gameObject(),
        {{"from", 0}, {"to", GameManager::Score}, {"time", 2}, {"delay", 1}, {"onupdate", [this](float v) {
                                                                                OnUpdateVal(v);
                                                                              }}});
    HashTween::ValueTo(
        gameObject(),
        {{"from", 0}, {"to", GameManager::coinsCollected}, {"time", 2}, {"delay", 2}, {"onupdate", [this](float v) {
                                                                                         OnUpdateCash(v);
                                                                                       }}});
    HashTween::ValueTo(gameObject(), {{"from", 0},
                                      {"to", BaseGame::Timer::TimeSpent()},
                                      {"time", 1.5f},
                                      {"delay", 2.5f},
                                      {"onupdate", [this](float v) { OnFlipUpdate(v); }}});
  }
  // The boss progress raises isBossLevel for the next level no earlier than this read; in a
  // shared frame this routine, started first, resumes first and reads it before.
  if (GameManager::isBossLevel) {
    // Consumed here so that it covers one win. Both branches credit the coins once through
    // AddCoins; the boss win only leaves out the flying coins.
    GameManager::isBossLevel = false;
    StartCoroutine(AddCoins());
  } else {
    CollectCoinAnimation();
  }
}

// The first star comes after one second and the others half a second apart, so three stars start
// at 1, 1.5 and 2 seconds. A star with no animator still takes its half second.
Routine UIHandlerBase::ShowStars() {
  co_await WaitForSeconds(1);
  for (int i = 0; i < starsCollected; ++i) {
    if (i < static_cast<int>(starAnimators.size()))
      if (Animator* a = starAnimators[i].get()) {
        a->setEnabled(true);
        BurstUnder(a->gameObject());
        PlayOwnSound(a->gameObject());
      }
    co_await WaitForSeconds(0.5);
  }
}

// Sets every dot on or off, so marks from an earlier call are cleared too. With upTo 2, dots 0 and
// 1 are lit and the rest are dark.
void UIHandlerBase::MarkDots(const std::vector<Ref<Transform>>& dots, size_t upTo) {
  for (size_t i = 0; i < dots.size(); ++i) {
    Transform* d = dots[i].get();
    if (!d) continue;
    for (const char* part : {"Green", "Tick"})
      if (Transform* c = d->Find(part))
        if (Image* img = c->gameObject()->GetComponent<Image>()) img->setEnabled(i < upTo);
  }
}

Routine UIHandlerBase::ShowBossLevelProgress() {
  // Copied to a local because the routine may change GameManager::bossLevel further down, while
  // the strip and target must stay on the old cadence.
  int B = GameManager::bossLevel;
  if (B <= 0) co_return;  // no boss cadence to show
  // The remainder is the number of wins since the last boss: 3 wins at a cadence of 4 light three
  // dots and aim the bar at 0.75.
  float dots = static_cast<float>(GameManager::completesForChest % B);
  if (Image* e = bossEffectImg.get()) e->gameObject()->SetActive(false);
  co_await WaitForSeconds(1);
  bool four = B == 4;
  SetActive(bossSet1, four);
  SetActive(bossSet2, !four);
  const auto& strip = four ? bossProgressDots : bossProgressDots2;
  MarkDots(strip, static_cast<size_t>(dots));
  co_await WaitForSeconds(1);
  float target = dots / static_cast<float>(B);
  while (bossProgressBar && bossProgressBar->fillAmount() < target) {
    // Fills a fifth of the bar per second, so going from empty to 0.75 takes about 3.75 seconds.
    // The loop tests the reference each frame and ends if the bar goes away.
    bossProgressBar->setFillAmount(bossProgressBar->fillAmount() + Time::deltaTime() * 0.2f);
    co_await WaitForEndOfFrame();
  }
  // Removes the last frame's overshoot, and also lowers a bar that stood above the target, as when
  // the remainder has wrapped round to 0.
  if (Image* bar = bossProgressBar.get()) bar->setFillAmount(target);
  if (Image* e = bossEffectImg.get()) e->gameObject()->SetActive(false);
  // Zero is a multiple as well, so the current win has to be counted before this routine runs.
  if (GameManager::completesForChest % B == 0) {
    // The boss level is next: every dot but the last lights up, and after the first boss
    // the cadence changes from every fourth to every seventh win.
    if (Image* e = bossEffectImg.get()) e->gameObject()->SetActive(true);
    MarkDots(strip, strip.empty() ? 0 : strip.size() - 1);
    if (B == 4) {
      GameManager::bossLevel = 7;
      GameManager::completesForChest = 0;
    }
    showBossIntro = true;
    GameManager::isBossLevel = true;
  }
  co_await WaitForSeconds(1);
}

// Animates from the previous win's share to this one's: with a target of 5 and a count of 3 the
// bar goes from 0.4 to 0.6 in about a second. When it reaches 1 the next fish is unlocked and the
// count starts over.
Routine UIHandlerBase::CalcFishProgress() {
  float T = levelsTarget;
  if (T <= 0) co_return;  // no fish to work towards
  int c = GameManager::completesCount;
  // The running value is kept here, not in the bar: the bar stops at 1, so a count already
  // past the target would otherwise never finish.
  float fill = static_cast<float>(c - 1) / T;
  if (Image* bar = fishProgressBar.get()) bar->setFillAmount(fill);
  if (Text* t = fishProgressTxt.get()) t->setText(Decimal(fill * 100) + "%");
  co_await WaitForSeconds(1);
  float target = static_cast<float>(c) / T;
  while (fill < target) {
    fill += Time::deltaTime() * 0.2f;
    if (Image* bar = fishProgressBar.get()) bar->setFillAmount(fill);
    if (Text* t = fishProgressTxt.get()) t->setText(std::to_string(static_cast<int>(fill * 100)) + "%");
    co_await WaitForEndOfFrame();
  }
  if (fill >= 1) {
    int a = PlayerPrefs::GetInt(GameEnums::fishesAvailable, 0);
    std::vector<bool> u = BaseGame::UpgradeHandler::GetUnlockedFishes();
    // The fish after the next is reached directly when the next is already owned; past the
    // end of the collection nothing is owned.
    bool nextOwned = a + 1 >= 0 && a + 1 < static_cast<int>(u.size()) && u[a + 1];
    // With 3 stored, the new value is 4, or 5 when u[4] is already owned. It is stored before
    // ShowFishUnlock, which reads it back to decide whether to show the pop-up.
    PlayerPrefs::SetInt(GameEnums::fishesAvailable, nextOwned ? a + 2 : a + 1);
    ShowFishUnlock(true);
    // With a count of 1 the starting share, (c - 1) / T, is 0.
    GameManager::completesCount = 1;
    // Raised even when ShowFishUnlock has nothing to show, so CloseFishSelection cannot rely on
    // this flag alone.
    showFishUnlockOnLc = true;
  }
}

void UIHandlerBase::ShowFishUnlock(bool show) {
  // Put away (LATER): no selection will open over the complete page from this pop-up.
  if (!show) showFishUnlockOnLc = false;
  // Once the stored value reaches totalUpgrades the pop-up is left as it is; the flag above has
  // been dropped by then in either case.
  if (PlayerPrefs::GetInt(GameEnums::fishesAvailable, 0) >= BaseGame::UpgradeHandler::totalUpgrades) return;
  if (pages.size() > 6) SetActive(pages[6], show);
}

// Throws ten copies of the template around a centre and flies them to the target. With
// aroundTemplate the centre is the template itself and the coins are silent; otherwise it is
// creationPoint, or the origin if that is not wired, and the coins may sound.
void UIHandlerBase::ScatterCoins(GameObject* tmpl, GameObject* target, bool aroundTemplate) {
  if (!tmpl || !target) return;
  Vector3 to = target->transform()->position();
  Vector3 centre = aroundTemplate ? tmpl->transform()->position() : Vector3{};
  if (!aroundTemplate)
    if (GameObject* c = creationPoint.get()) centre = c->transform()->position();
  bool withSound = !aroundTemplate && PlayerPrefs::GetInt("soundsIsOn", 1) == 1;
  for (int k = 0; k < 10; ++k) {
    GameObject* coin = Instantiate(tmpl, tmpl->parent());
    coin->SetActive(true);
    Vector3 r = Random::insideUnitSphere() * 5;
    // The video coins keep the template's depth.
    coin->transform()->setPosition(aroundTemplate ? Vector3{centre.x + r.x, centre.y + r.y, centre.z} : centre + r);
    // Played in reverse, so each coin grows from nothing to its own size.
    Tween::Scale(coin->transform(), Vector3::zero(), Random::Range(0.25f, 0.6f)).From();
    // Timings must fit the lifetime below. Around the template a coin leaves after 0.5 to 0.9
    // seconds and lands by 1.9, before its removal at 2.5; otherwise it leaves after 0.9 to 1.3
    // and lands by 2.3, before 3.
    float moveDelay = Random::Range(0.4f, 0.8f) + (aroundTemplate ? 0.1f : 0.5f);
    Tween::Move(coin->transform(), to, 1).SetDelay(moveDelay).SetEase(Ease::InBack);
    if (Image* img = coin->GetComponent<Image>()) Tween::Fade(img, 0, 1).SetDelay(1);
    // The sounds follow each other from 2.0 to 2.9 seconds, so the last one starts just before its
    // coin is destroyed at 3.
    if (withSound)
      if (AudioSource* a = coin->GetComponent<AudioSource>()) a->PlayDelayed(k * 0.1f + 2);
    Destroy(coin, aroundTemplate ? 2.5f : 3.0f);
  }
}

void UIHandlerBase::CollectCoinAnimation() {
  ScatterCoins(coinRef.get(), destinatioPoint.get(), false);
  StartCoroutine(AddCoins());
}

Routine UIHandlerBase::AddCoins() {
  co_await WaitForSeconds(2);
  // The amount is read after the wait, not at the call, so coinsCollected must keep its value for
  // those two seconds.
  StoreManager::AddCoins(GameManager::coinsCollected, false);
}

// ---- Level failed ----

Routine UIHandlerBase::ShowRetryPage(float seconds) {
  // Skipping is offered from the third failure on, and not before level 2.
  SetActive(skipLevel, totalFails >= 3 && LevelSelectionHandler::currentLevel >= 2);
  co_await WaitForSeconds(seconds);
  StartCoroutine(ShowPageFun(1, 0));
  ShowFailScores();
  SwitchOffCanvasOf("RCCCanvas");
}

void UIHandlerBase::ShowFailRows(bool scoreAndCoins) {
  std::vector<GameObject*> shown;
  for (size_t i = 0; i < failRows.size(); ++i)
    if (GameObject* row = failRows[i].get()) {
      // The last entry is taken as the time row, so the order of failRows matters.
      bool on = scoreAndCoins || i + 1 == failRows.size();  // the time row is always there
      row->SetActive(on);
      if (on) shown.push_back(row);
    }
  // The rows shown sit a row apart, centred, and the card fits round them.
  constexpr float kRowStep = 120, kCardMargin = 160;
  // Three rows sit at 120, 0 and -120 in a card 400 high; a single row sits at 0 in a card of 160.
  // Unwired rows are not counted.
  float y = kRowStep * (static_cast<float>(shown.size()) - 1) / 2;
  for (GameObject* row : shown) {
    if (RectTransform* rt = row->rectTransform()) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
    y -= kRowStep;
  }
  if (GameObject* card = failCard.get())
    if (RectTransform* rt = card->rectTransform(); rt && !shown.empty())
      rt->sizeDelta.y = kCardMargin + kRowStep * (static_cast<float>(shown.size()) - 1);
}

void UIHandlerBase::ShowFailTime(float delay) {
  ShowFailRows(false);
  // Written now because the count-up does not begin until half a second after the delay, and the
  // label would show old text until then.
  SetText(6, "0 Sec");
  if (textfields.size() > 6)
    HashTween::ValueTo(gameObject(), {{"from", 0},
                                      {"to", BaseGame::Timer::TimeSpent()},
                                      {"time", 2},
                                      {"delay", delay + 0.5f},
                                      {"onupdate", [this](float v) { OnFlipUpdate2(v); }}});
}

void UIHandlerBase::ShowFailScores() {
  ShowFailRows(true);
  // Widened to 64 bits before doubling so Saturate sees the true product. A score of 40 becomes 80
  // and pays 40 coins; since the static itself is changed, each call doubles and pays again.
  GameManager::Score = Saturate(int64_t{GameManager::Score} * 2);
  GameManager::coinsCollected = GameManager::Score / 2;
  if (!textfields.empty()) {
    HashTween::ValueTo(
        gameObject(),
        {{"from", 0}, {"to", GameManager::Score}, {"time", 2}, {"delay", 0.5f}, {"onupdate", [this](float v) {
                                                                                   OnUpdateVal2(v);
                                                                                 }}});
    HashTween::ValueTo(
        gameObject(),
        {{"from", 0}, {"to", GameManager::coinsCollected}, {"time", 2}, {"delay", 0.5f}, {"onupdate", [this](float v) {
                                                                                            OnUpdateCash2(v);
                                                                                          }}});
    HashTween::ValueTo(
        gameObject(),
        {{"from", 0}, {"to", BaseGame::Timer::TimeSpent()}, {"time", 2}, {"delay", 0.5f}, {"onupdate", [this](float v) {
                                                                                             OnFlipUpdate2(v);
                                                                                           }}});
  }
  StoreManager::AddCoins(GameManager::coinsCollected, false);
  // Compares the doubled score, so it has to come after the doubling above.
  if (GameManager::Score > BestScore()) PlayerPrefs::SetInt(GameEnums::bestScore, GameManager::Score);
}

void UIHandlerBase::ShowFail(const std::string&) { Fail(); }

// Outside challenge mode odd failures resume at once and even ones get the timed offer: the first
// resumes, the second offers, the third resumes. With alwaysResume they all resume. The count is
// raised before the test, and ContinueGame stops the timer started here.
void UIHandlerBase::Fail() {
  totalFails += 1;
  startTimer = true;
  if (GameManager::_mode == BaseGame::GameMode::challenge) {
    if (totalContinues > 2) {
      StartCoroutine(ShowRetryPage(1));
      return;
    }
  } else if (GameManager::alwaysResume || totalFails % 2 == 1) {
    ContinueGame();
    return;
  }
  SwitchOffCanvasOf("RCCCanvas");
  ShowPage(3, 0);
  for (auto& t : TryAgainTypes) SetActive(t, false);
  if (!TryAgainTypes.empty()) SetActive(TryAgainTypes[0], true);
}

// The countdown runs from 5 to -2. The ring is half full at 2.5, the continue button stops working
// at 0, and the retry page follows two seconds later, while the label stays clamped at 0.
void UIHandlerBase::Update() {
  if (!startTimer) return;
  timerVal -= Time::deltaTime();
  for (Image* ring : {failtimer.get(), failTimer2.get()})
    if (ring) ring->setFillAmount(timerVal / 5);
  if (Text* t = timerTxt.get()) t->setText(std::to_string(Mathf::Clamp(Mathf::RoundToInt(timerVal), 0, 10)));
  if (timerVal <= 0)
    if (Button* b = continueBtn.get()) b->setInteractable(false);
  if (timerVal <= -2) {
    // Stopped before the retry page is requested, so the next frame does not request it again.
    startTimer = false;
    CancelInvoke("Fail");
    StartCoroutine(ShowRetryPage(0));
  }
  SetActive(resumeBtn, GameManager::alwaysResume);
  SetActive(tapbtn, !GameManager::alwaysResume);
}

void UIHandlerBase::cancelTimer() {
  startTimer = false;
  // Matches the 5 that Update divides by. A different starting value set in the scene lasts only
  // until this or ContinueGame resets it.
  timerVal = 5;
}

void UIHandlerBase::ContinueGame() {
  startTimer = false;
  timerVal = 5;
  totalContinues += 1;
  ShowPage(0, 0);
}

void UIHandlerBase::VideoContinue() {
  AdManagerLink* am = AdManagerLink::Get();
  // Without an ad manager the player continues at no cost; WatchToAddCoinsLF, in the same case,
  // gives nothing.
  if (!am) {
    ContinueGame();
    return;
  }
  // The video can outlast the scene, so the callback holds a Ref and tests it instead of capturing
  // this. An unfinished video leaves the offer as it was.
  Ref<UIHandlerBase> self(this);
  am->ShowRewardVideoWithCallback([self](bool ok) {
    if (UIHandlerBase* h = self.get(); h && ok) h->ContinueGame();
  });
}

// ---- Coins for a video ----

void UIHandlerBase::WatchToAddCoinsLF(bool isLf) {
  AdManagerLink* am = AdManagerLink::Get();
  if (!am) return;
  Ref<UIHandlerBase> self(this);
  am->ShowRewardVideoWithCallback([self, isLf](bool ok) {
    UIHandlerBase* h = self.get();
    if (!h || !ok) return;
    if (isLf)
      h->CollectCoinAnimationLF();
    else
      h->CollectCoinAnimationLC();
    // The reward is the fixed amount in AddCoinsLF, paid as the coins arrive, and does not depend
    // on coinsCollected.
    h->StartCoroutine(h->AddCoinsLF());
  });
}

void UIHandlerBase::CollectCoinAnimationLF() { ScatterCoins(coinRefLf.get(), destinatioPointLf.get(), true); }

void UIHandlerBase::CollectCoinAnimationLC() { ScatterCoins(coinRef.get(), destinatioPoint.get(), true); }

Routine UIHandlerBase::AddCoinsLF() {
  co_await WaitForSeconds(2);
  StoreManager::AddCoins(1000, true);
}

// ---- Navigation ----

void UIHandlerBase::Retry() {
  // A paused game may have stopped the clock, and the time scale would otherwise carry over into
  // the next scene.
  Time::setTimeScale(1);
  StartPageIndex = 5;
  DestroyNamed("LoadingPage");
  SceneLoader::LoadScene("Menu");
}

void UIHandlerBase::OnlyRetry() {
  Time::setTimeScale(1);
  SceneLoader::Get().ReloadActiveScene();
  StartPageIndex = 0;
}

void UIHandlerBase::GoMenu() {
  StartPageIndex = 0;
  Time::setTimeScale(1);
  DestroyNamed("LoadingPage");
  SceneLoader::LoadScene("Menu");
}

void UIHandlerBase::PauseGame() {
  GameManager::isPause = true;
  ShowPage(4, 0);
}

void UIHandlerBase::ResumeGame() {
  GameManager::isPause = false;
  ShowPage(0, 0);
}

// ---- Fish selection and the HUD watchdog ----

void UIHandlerBase::ShowFishSelection() {
  ShowPage(3, 0);
  GameManager::gameActive = false;
}

// Switches the two pages directly, because ShowPage would also send out the complete page
// underneath, which CloseFishSelection expects to return to.
void UIHandlerBase::ShowFishSelectionFromFishUnlock() {
  if (pages.size() > 6) SetActive(pages[6], false);
  if (pages.size() > 3) SetActive(pages[3], true);
  GameManager::gameActive = false;
}

void UIHandlerBase::CloseFishSelection() {
  // Back to the complete page only when it is still there behind the selection; a flag left
  // from an earlier pop-up must not leave the player without the HUD and with input off.
  bool completeUp = pages.size() > 2 && pages[2] && pages[2]->activeSelf();
  if (showFishUnlockOnLc && completeUp) {
    // Opened over the complete page after a fish unlock: that page stays.
    if (pages.size() > 3) SetActive(pages[3], false);
    showFishUnlockOnLc = false;
  } else {
    showFishUnlockOnLc = false;
    ShowPage(0, 0);
    GameManager::gameActive = true;
  }
  // One watchdog at a time, however often the page is closed.
  CancelInvoke("CheckIngameUiActive");
  InvokeRepeating("CheckIngameUiActive", 2, 1, [this] { CheckIngameUiActive(); });
}

void UIHandlerBase::CheckIngameUiActive() {
  // The HUD is looked up and requested on the registered controller, while the count and the
  // repeating call belong to this one.
  UIHandlerBase* ui = Instance ? Instance.get() : this;
  bool hudUp = !ui->pages.empty() && ui->pages[0] && ui->pages[0]->activeSelf();
  // Returns before counting, so the limit below applies to requests made and not to checks run.
  if (!GameManager::gameActive || hudUp) return;
  ui->ShowPage(0, 0);
  timesChecked += 1;
  if (timesChecked > 2) CancelInvoke("CheckIngameUiActive");
}

// ---- Sound toggle ----

void UIHandlerBase::SoundOn() {
  if (SoundManager* s = SoundManager::obj.get()) {
    s->EnableSounds();
    s->EnableMusic();
  } else {
    SoundManager::ismutesound = SoundManager::ismutemusic = false;  // no player here: keep the flags true to the toggle
  }
  // Has to come last, since the buttons are chosen from the mute flags just changed.
  CheckSoundBtn();
}

void UIHandlerBase::SoundOff() {
  if (SoundManager* s = SoundManager::obj.get()) {
    s->DisableMusic();
    s->DisableSounds();
  } else {
    SoundManager::ismutesound = SoundManager::ismutemusic = true;
  }
  CheckSoundBtn();
}

void UIHandlerBase::CheckSoundBtn() {
  SetActive(sounOn, !SoundManager::ismutesound);
  SetActive(soundOff, SoundManager::ismutesound);
}

// ---- Count-ups ----

void UIHandlerBase::OnUpdateVal(float v) { SetText(1, std::to_string(Mathf::RoundToInt(v))); }
// Ignores the tween's value, so the full amount appears at the first update instead of counting
// up; OnUpdateCash2 does the same for the failed page.
void UIHandlerBase::OnUpdateCash(float) { SetText(2, std::to_string(GameManager::coinsCollected)); }
void UIHandlerBase::OnFlipUpdate(float v) { SetText(3, std::to_string(Mathf::RoundToInt(v)) + " Sec"); }
void UIHandlerBase::OnUpdateVal2(float v) { SetText(4, std::to_string(Mathf::RoundToInt(v))); }
void UIHandlerBase::OnUpdateCash2(float) { SetText(5, std::to_string(GameManager::coinsCollected)); }
void UIHandlerBase::OnFlipUpdate2(float v) { SetText(6, std::to_string(Mathf::RoundToInt(v)) + " Sec"); }

// The template is instantiated here because this file includes the full definitions of the types
// the header only forward-declares.
void UIHandlerBase::Reflect(Fields<UIHandlerBase>& f) { ReflectFields(f); }
