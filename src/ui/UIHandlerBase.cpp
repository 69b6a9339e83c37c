#include "ui/UIHandlerBase.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameEnums.h"
#include "ui/SoundManager.h"

using namespace engine;

void UIHandlerBase::Awake() { Instance = this; }

void UIHandlerBase::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UIHandlerBase::Start() { StartCoroutine(ShowPageFun(StartPageIndex, 0)); }

void UIHandlerBase::ShowPage(int index, float delay) { StartCoroutine(ShowPageFun(index, delay)); }

Routine UIHandlerBase::ShowPageFun(int index, float delay) {
  currentPageIndex = index;
  for (size_t i = 0; i < pages.size(); ++i) {
    GameObject* p = pages[i].get();
    if (!p || !p->activeSelf()) continue;
    p->SetActive(false);
    lastPageIndex = static_cast<int>(i);
  }
  co_await WaitForSeconds(delay);
  if (index >= 0 && index < static_cast<int>(pages.size()))
    if (GameObject* p = pages[index].get()) p->SetActive(true);
}

void UIHandlerBase::HideStars() {
  starsCollected = 0;
  for (auto& s : stars)
    if (s) s->SetActive(false);
}

void UIHandlerBase::ShowStoredKeys() {
  for (auto& k : keys)
    if (k) k->SetActive(false);
  int n = PlayerPrefs::GetInt(GameEnums::keysCollected, 0);
  for (int i = 0; i < n && i < static_cast<int>(keys.size()); ++i)
    if (keys[i]) keys[i]->SetActive(true);
}

void UIHandlerBase::FadeInGame() {
  if (Animator* a = fadeAnimator.get()) {
    if (a->enabled()) a->SetTrigger("in");
    a->setEnabled(true);
  }
}

void UIHandlerBase::FadeOutGame() {
  if (Animator* a = fadeAnimator.get()) {
    a->setEnabled(true);
    a->SetTrigger("out");
  }
}

void UIHandlerBase::ShowFishBtn(bool show) {
  if (GameObject* b = FishBtn.get()) b->SetActive(show);
}

void UIHandlerBase::ShowStar(int i) {
  if (i >= 0 && i < static_cast<int>(stars.size()) && stars[i]) stars[i]->SetActive(true);
}

Routine UIHandlerBase::CollectAKey(int index) {
  co_await WaitForSeconds(2.5);
  if (index >= 0 && index < static_cast<int>(keys.size()) && keys[index]) keys[index]->SetActive(true);
}

Routine UIHandlerBase::ShowScores() { co_return; }

void UIHandlerBase::Reflect(Fields<UIHandlerBase>& f) {
  f("_soundManager", &UIHandlerBase::_soundManager)("testVideoButton", &UIHandlerBase::testVideoButton)(
      "pages", &UIHandlerBase::pages)("levelTxt", &UIHandlerBase::levelTxt)("lcLevelNumTxt",
                                                                             &UIHandlerBase::lcLevelNumTxt)(
      "textfields", &UIHandlerBase::textfields)("failtimer", &UIHandlerBase::failtimer)(
      "failTimer2", &UIHandlerBase::failTimer2)("tapbtn", &UIHandlerBase::tapbtn)("resumeBtn",
                                                                                   &UIHandlerBase::resumeBtn)(
      "normalTimer", &UIHandlerBase::normalTimer)("skipLevel", &UIHandlerBase::skipLevel)(
      "FishBtn", &UIHandlerBase::FishBtn)("bossLvlBtn", &UIHandlerBase::bossLvlBtn)("chestBtn",
                                                                                     &UIHandlerBase::chestBtn)(
      "comingSoonPopup", &UIHandlerBase::comingSoonPopup)("lvlSkippedInfo", &UIHandlerBase::lvlSkippedInfo)(
      "timerTxt", &UIHandlerBase::timerTxt)("TryAgainTypes", &UIHandlerBase::TryAgainTypes)(
      "starAnimators", &UIHandlerBase::starAnimators)("bossSet1", &UIHandlerBase::bossSet1)(
      "bossSet2", &UIHandlerBase::bossSet2)("bossProgressDots", &UIHandlerBase::bossProgressDots)(
      "bossProgressDots2", &UIHandlerBase::bossProgressDots2)("bossProgressBar", &UIHandlerBase::bossProgressBar)(
      "bossEffectImg", &UIHandlerBase::bossEffectImg)("fishProgressBar", &UIHandlerBase::fishProgressBar)(
      "fishProgressTxt", &UIHandlerBase::fishProgressTxt)("coinRef", &UIHandlerBase::coinRef)(
      "destinatioPoint", &UIHandlerBase::destinatioPoint)("creationPoint", &UIHandlerBase::creationPoint)(
      "bossIntro", &UIHandlerBase::bossIntro)("timerVal", &UIHandlerBase::timerVal)(
      "continueBtn", &UIHandlerBase::continueBtn)("sounOn", &UIHandlerBase::sounOn)("soundOff",
                                                                                     &UIHandlerBase::soundOff)(
      "stars", &UIHandlerBase::stars)("keys", &UIHandlerBase::keys)("keyRef", &UIHandlerBase::keyRef)(
      "keyOrgPoint", &UIHandlerBase::keyOrgPoint)("fadeAnimator", &UIHandlerBase::fadeAnimator)(
      "levelsTarget", &UIHandlerBase::levelsTarget)("coinRefLf", &UIHandlerBase::coinRefLf)(
      "destinatioPointLf", &UIHandlerBase::destinatioPointLf);
}
