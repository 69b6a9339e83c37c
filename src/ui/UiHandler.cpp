#include "ui/UiHandler.h"

#include <algorithm>

#include "base/AdManagerLink.h"
#include "base/AppSettings.h"
#include "base/GameEnums.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelSelectionHandler.h"
#include "sound/SoundManager.h"
#include "ui/UIBase.h"

using namespace engine;
using BaseGame::GameManager;
using BaseGame::LevelSelectionHandler;

namespace {

void SetActive(const Ref<GameObject>& r, bool on) {
  if (GameObject* go = r.get()) go->SetActive(on);
}

void ReloadActiveScene() { SceneLoader::Get().ReloadActiveScene(); }

// Ends every tween under `root` on its end value: moves, scales and the fades of its
// images and texts.
void CompleteTweens(GameObject* root) {
  Tween::Kill(root, true);
  std::vector<Image*> images;
  std::vector<Text*> texts;
  root->GetComponents(images);
  root->GetComponents(texts);
  for (Image* g : images) Tween::Kill(g, true);
  for (Text* g : texts) Tween::Kill(g, true);
  for (auto& ch : root->children()) CompleteTweens(ch.get());
}

}  // namespace

void UiHandler::Awake() {
  UIHandlerBase::Awake();
  if (Canvas* c = GetComponent<Canvas>()) c->setEnabled(true);
}

void UiHandler::OnEnable() { SetActive(normalTimer, false); }

int UiHandler::LevelCount() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? static_cast<int>(gm->levelsList.size()) : 0;
}

void UiHandler::UnlockNextLevel() {
  // Moving on ends a bonus level: the flag is meant for the one scene after a trigger level,
  // and left standing it would make every later level count down.
  GameManager::isBonusLevel = false;
  int& unlocked = LevelSelectionHandler::unlockedLevels;
  unlocked = PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1);
  if (LevelSelectionHandler::currentLevel >= unlocked - 1) unlocked += 1;
  // Never a level past the list (a saved value typed in elsewhere, or a level played out
  // of turn, could otherwise step over the end), and never below the first.
  unlocked = std::clamp(unlocked, 1, std::max(1, LevelCount()));
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, unlocked);
}

// ---- Next level, skips, retry, reset ----

void UiHandler::NextLevel() { OnNextFun(); }

void UiHandler::OnNextFun() {
  if (LevelSelectionHandler::currentLevel >= LevelCount()) {
    SetActive(comingSoonPopup, true);
    return;
  }
  UnlockNextLevel();
  Time::setTimeScale(1);
  int done = LevelSelectionHandler::currentLevel;
  if (std::find(bonusTriggerLevels.begin(), bonusTriggerLevels.end(), done) != bonusTriggerLevels.end()) {
    // The reloaded scene plays the next level as usual; the flag only makes its timer count down.
    GameManager::isBonusLevel = true;
    GameManager::bonusLevelIndex = 0;
    StartPageIndex = 0;
    OnlyRetry();
    return;
  }
  if (GameManager::completesForUpgrade <= 5) {
    StartPageIndex = 0;
    ReloadActiveScene();
    return;
  }
  // Every sixth completion: the fish selection, with the next level set up behind it.
  GameManager::completesForUpgrade = 0;
  // The page holds play as when it is opened from the HUD: a level won through its pipe
  // leaves input on, and taps on the page must not reach the pins behind it.
  GameManager::gameActive = false;
  ShowPage(3, 0);
  StartPageIndex = 0;
  if (GameManager* gm = GameManager::Instance.get()) gm->InitLevel();
}

void UiHandler::SkipLevel() {
  AdManagerLink* am = AdManagerLink::Get();
  if (!am) return;
  Ref<UiHandler> self(this);
  am->ShowRewardVideoWithCallback([self](bool rewarded) {
    if (UiHandler* h = self.get(); h && rewarded) h->StartCoroutine(h->SkipLevelRoutine());
  });
}

Routine UiHandler::SkipLevelRoutine() {
  if (LevelSelectionHandler::currentLevel >= LevelCount()) co_return;
  UnlockNextLevel();
  Time::setTimeScale(1);
  StartPageIndex = 0;
  SetActive(lvlSkippedInfo, true);
  co_await WaitForSeconds(2);
  ReloadActiveScene();
}

void UiHandler::SkipLevelOld() {
  startTimer = false;
  timerVal = 5;
  AdManagerLink* am = AdManagerLink::Get();
  if (!am) return;
  am->ShowRewardVideoWithCallback([](bool rewarded) {
    if (!rewarded) return;
    GameManager::isBonusLevel = false;
    int& unlocked = LevelSelectionHandler::unlockedLevels;
    // The working copy is only filled by the level map and the other actions; at the start
    // of a run it is 0, and saving it as it stands would put the player back to level 1.
    unlocked = std::max(unlocked, PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1));
    if (LevelSelectionHandler::currentLevel >= unlocked - 1) unlocked += 1;
    unlocked = std::clamp(unlocked, 1, std::max(1, LevelCount()));
    PlayerPrefs::SetInt(GameEnums::levelsCompleted, unlocked);
    Time::setTimeScale(1);
    StartPageIndex = 4;
    if (GameObject* go = GameObject::Find("LoadingPage")) Destroy(go);
    SceneLoader::LoadScene("Menu");
  });
}

void UiHandler::OnlyRetry() {
  StartPageIndex = 0;
  Time::setTimeScale(1);
  ReloadActiveScene();
}

void UiHandler::ResetGame() {
  GameManager::isBonusLevel = false;
  LevelSelectionHandler::unlockedLevels = 0;
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, 1);
  StartPageIndex = 0;
  ReloadActiveScene();
}

// ---- Pause, menu, exit, help ----

void UiHandler::ShowMenu() {
  if (UIHandlerBase* ui = Instance.get()) ui->ShowPage(0, 0.5f);
  Time::setTimeScale(1);
}

void UiHandler::PauseGame() {
  GameManager::isPause = true;
  StartCoroutine(PausePageUp());
  // The change has just sent the pages out; on the stopped clock their exits would never
  // end, and a HUD still leaving when play resumes would leave again and stay off.
  for (size_t i = 0; i < pages.size(); ++i)
    if (GameObject* p = pages[i].get(); p && p->activeSelf())
      if (UIBase* ui = p->GetComponent<UIBase>()) FinishExit(ui);
  Time::setTimeScale(0);
}

Routine UiHandler::PausePageUp() {
  co_await ShowPageFun(4, 0);
  if (pages.size() > 4)
    if (GameObject* p = pages[4].get(); p && p->activeSelf())
      if (UIBase* ui = p->GetComponent<UIBase>()) SettleEntry(ui);
}

void UiHandler::FinishExit(UIBase* page) {
  CompleteTweens(page->gameObject());
  page->CancelInvoke("OnCompleteTween");
  page->OnCompleteTween();
}

void UiHandler::SettleEntry(UIBase* page) {
  CompleteTweens(page->gameObject());
  page->CancelInvoke("ActiveButtons");
  page->ActiveButtons();
}

void UiHandler::ResumeGame() {
  ShowPage(0, 0);
  GameManager::isPause = false;
  Time::setTimeScale(1);
}

void UiHandler::ExitGame() {
  StartCoroutine(ShowRetryPage(0));
  Time::setTimeScale(1);
}

void UiHandler::ShowHelp() { SetActive(helpPanel, true); }
void UiHandler::HideHelp() { SetActive(helpPanel, false); }

// ---- Store link ----

std::string UiHandler::UrlEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                c == '.' || c == '~';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string UiHandler::StoreDetailsAddress(const std::string& storeAddress, const std::string& appId) {
  std::string base = storeAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/store/apps/details?id=" + UrlEncode(appId);
}

void UiHandler::OpenLink(const std::string& appId) {
  // Encoding keeps any id inside its query value; an empty id or one with control
  // characters is a broken setting, not an app.
  bool control = std::any_of(appId.begin(), appId.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f;
  });
  if (appId.empty() || control) {
    Log::Warn("store link: no usable app id");
    return;
  }
  // The engine's opener refuses addresses that are not plain web or store links.
  Application::OpenURL(StoreDetailsAddress(AppSettings::Get().storeWebAddress, appId));
}

// ---- Scene files ----

void UiHandler::Reflect(Fields<UiHandler>& f) {
  ReflectFields(f);
  f("bonusTriggerLevels", &UiHandler::bonusTriggerLevels)("helpPanel", &UiHandler::helpPanel);
}

void UiHandler::Actions(engine::Actions<UiHandler>& a) {
  // Listed before the base's, so a name both list finds these.
  a("NextLevel", &UiHandler::NextLevel)("SkipLevel", &UiHandler::SkipLevel)("SkipLevelOld", &UiHandler::SkipLevelOld)(
      "OnlyRetry", &UiHandler::OnlyRetry)("ResetGame", &UiHandler::ResetGame)("ShowMenu", &UiHandler::ShowMenu)(
      "PauseGame", &UiHandler::PauseGame)("ResumeGame", &UiHandler::ResumeGame)("ExitGame", &UiHandler::ExitGame)(
      "ShowHelp", &UiHandler::ShowHelp)("HideHelp", &UiHandler::HideHelp)("OpenLink", &UiHandler::OpenLink);
  ListActions(a);
}
