// The page controller of a scene: an ordered list of whole-screen pages, the change between
// them, and the HUD and result-page operations around a level.
//
// Page indices in the game scene: 0 HUD, 1 level failed, 2 level complete, 3 fish selection,
// 4 pause, 5 bonus-level result, 6 fish-unlocked pop-up, 7 level-complete celebration.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/levels/GamePages.h"

namespace engine {
class Text;
class Image;
class Button;
class Animator;
}  // namespace engine
class SoundManager;

class UIHandlerBase : public GamePages {
 public:
  // Page controller.
  static inline engine::Ref<UIHandlerBase> Instance;
  static inline int StartPageIndex = 0;
  engine::Ref<SoundManager> _soundManager;
  engine::Ref<engine::Button> testVideoButton;
  std::vector<engine::Ref<engine::GameObject>> pages;
  int lastPageIndex = -1;
  int currentPageIndex = -1;

  // HUD and result pages.
  engine::Ref<engine::Text> levelTxt, lcLevelNumTxt;
  // 0 HUD score; 1..3 complete page score, coins, time; 4..6 failed page score, coins, time.
  std::vector<engine::Ref<engine::Text>> textfields;
  engine::Ref<engine::Image> failtimer, failTimer2;
  engine::Ref<engine::GameObject> tapbtn, resumeBtn, normalTimer, skipLevel, FishBtn, bossLvlBtn, chestBtn,
      comingSoonPopup, lvlSkippedInfo;
  engine::Ref<engine::Text> timerTxt;
  std::vector<engine::Ref<engine::GameObject>> TryAgainTypes;
  std::vector<engine::Ref<engine::Animator>> starAnimators;
  engine::Ref<engine::GameObject> bossSet1, bossSet2;
  std::vector<engine::Ref<engine::Transform>> bossProgressDots, bossProgressDots2;
  engine::Ref<engine::Image> bossProgressBar, bossEffectImg, fishProgressBar;
  engine::Ref<engine::Text> fishProgressTxt;
  int totalContinues = 0;
  int totalFails = 0;
  engine::Ref<engine::GameObject> coinRef, destinatioPoint, creationPoint;
  bool showBossIntro = false;
  engine::Ref<engine::GameObject> bossIntro;
  float timerVal = 5;
  bool startTimer = false;
  engine::Ref<engine::Button> continueBtn;
  engine::Ref<engine::GameObject> sounOn, soundOff;
  std::vector<engine::Ref<engine::GameObject>> stars;
  std::vector<engine::Ref<engine::GameObject>> keys;
  engine::Ref<engine::GameObject> keyRef;
  engine::Ref<engine::Transform> keyOrgPoint;
  engine::Ref<engine::Animator> fadeAnimator;
  float levelsTarget = 5;
  engine::Ref<engine::GameObject> coinRefLf, destinatioPointLf;
  // The failed page's score, coins and time rows (each holding its label and value), and
  // the card around them, which fits the rows shown.
  std::vector<engine::Ref<engine::GameObject>> failRows;
  engine::Ref<engine::GameObject> failCard;
  int timesChecked = 0;
  static inline bool showFishUnlockOnLc = false;
  static void ResetStatics() {
    Instance.reset();
    StartPageIndex = 0;
    starsCollected = 0;
    showFishUnlockOnLc = false;
  }

  // Records the controller and shows the sound button that matches the sound state.
  void Awake() override;
  // Opens StartPageIndex.
  void Start() override;
  // Runs the continue countdown.
  void Update() override;
  void OnDestroy() override;

  // Page changes. Every page that is up is sent out (its exit animation, or off at once
  // without one), then after `delay` the requested page is switched on and the page's
  // music and ad report follow. Request only a page that is not up.
  void ShowPage(int index) { ShowPage(index, 0); }
  void ShowPage(int index, float delay) override;
  engine::Routine ShowPageFun(int index, float delay) override;
  bool IsPageUp(int index) const override;
  void StartGame() {}
  void CheckBack() {}

  // Level start.
  void ShowLevelNumber(const std::string& label) override;
  void HideStars() override;
  void ResetLCStars();
  void ShowStoredKeys() override;
  void FadeInGame() override;
  void FadeOutGame() override;
  void HideBossIntro();
  void ShowFishBtn(bool show) override;
  // During play and at level end.
  void ShowStar(int i) override;
  void ShowScoreIngame(const std::string& text);
  engine::Routine CollectAKey(int index) override;
  engine::Routine ShowScores() override;
  void ShowResultButtons(bool bossLevel, bool chest) override;
  void ShowChestButton(bool chest) override;
  engine::Routine ShowStars();
  engine::Routine ShowBossLevelProgress();
  engine::Routine CalcFishProgress();
  // The fish-unlocked pop-up; putting it away also drops its claim on the complete page.
  void ShowFishUnlock(bool show);
  void CollectCoinAnimation();
  engine::Routine AddCoins();

  // Level failed and the timed continue offer.
  engine::Routine ShowRetryPage(float seconds);
  void ShowFailScores();
  // The failed page of a lost level, coming up after `delay`: a loss earns no score and no
  // coins, so only the time row shows, counting up as the page arrives.
  void ShowFailTime(float delay) override;
  void ShowFail(const std::string& text);
  void Fail();
  void cancelTimer();
  void ContinueGame();
  void VideoContinue();

  // Coins for a rewarded video on the failed (isLf) or complete page.
  void WatchToAddCoinsLF(bool isLf);
  void CollectCoinAnimationLF();
  void CollectCoinAnimationLC();
  engine::Routine AddCoinsLF();

  // Navigation. The game scene's controller stops the clock in its own pause and resume.
  void Retry();
  void OnlyRetry();
  void GoMenu();
  virtual void PauseGame();
  virtual void ResumeGame();

  // The fish selection (page 3). Closing it schedules the HUD watchdog: every second, first
  // after two, while the game is on and the HUD is not, it asks for the HUD again, and
  // gives up after it has had to do so three times.
  void ShowFishSelection();
  // Over the fish-unlocked pop-up: that pop-up goes, the selection comes up at once.
  void ShowFishSelectionFromFishUnlock();
  // Closing goes back to the complete page when the selection was opened over it from the
  // fish-unlocked pop-up and that page is still up; otherwise to the HUD with play on.
  void CloseFishSelection() override;
  void CheckIngameUiActive();

  // Sound toggle.
  void SoundOn();
  void SoundOff();
  void CheckSoundBtn();

  // Count-up handlers of the complete (first three) and failed pages.
  void OnUpdateVal(float v);
  void OnUpdateCash(float v);
  void OnFlipUpdate(float v);
  void OnUpdateVal2(float v);
  void OnUpdateCash2(float v);
  void OnFlipUpdate2(float v);

  static void Reflect(engine::Fields<UIHandlerBase>& f);
  static void Actions(engine::Actions<UIHandlerBase>& a) { ListActions(a); }

 protected:
  // The designer fields and the scene-callable methods, listed for this class or one derived
  // from it (the game scene's controller lists them again under its own type). Instantiate
  // where every referenced type is complete.
  template <class T>
  static void ReflectFields(engine::Fields<T>& f);
  template <class T>
  static void ListActions(engine::Actions<T>& a);

 private:
  SoundManager* Music() const;
  void AfterPageUp(int index);
  void SetText(size_t position, const std::string& text);
  void ScatterCoins(engine::GameObject* tmpl, engine::GameObject* target, bool aroundTemplate);
  void ShowFailRows(bool scoreAndCoins);
  void MarkDots(const std::vector<engine::Ref<engine::Transform>>& dots, size_t upTo);
};

template <class T>
void UIHandlerBase::ReflectFields(engine::Fields<T>& f) {
  // A base member seen as a member of T.
  auto m = [](auto UIHandlerBase::*p) {
    using M = std::remove_reference_t<decltype(std::declval<UIHandlerBase&>().*p)>;
    return static_cast<M T::*>(p);
  };
  f("_soundManager", m(&UIHandlerBase::_soundManager))("testVideoButton", m(&UIHandlerBase::testVideoButton))(
      "pages", m(&UIHandlerBase::pages))("levelTxt", m(&UIHandlerBase::levelTxt))(
      "lcLevelNumTxt", m(&UIHandlerBase::lcLevelNumTxt))("textfields", m(&UIHandlerBase::textfields))(
      "failtimer", m(&UIHandlerBase::failtimer))("failTimer2", m(&UIHandlerBase::failTimer2))(
      "tapbtn", m(&UIHandlerBase::tapbtn))("resumeBtn", m(&UIHandlerBase::resumeBtn))(
      "normalTimer", m(&UIHandlerBase::normalTimer))("skipLevel", m(&UIHandlerBase::skipLevel))(
      "FishBtn", m(&UIHandlerBase::FishBtn))("bossLvlBtn", m(&UIHandlerBase::bossLvlBtn))(
      "chestBtn", m(&UIHandlerBase::chestBtn))("comingSoonPopup", m(&UIHandlerBase::comingSoonPopup))(
      "lvlSkippedInfo", m(&UIHandlerBase::lvlSkippedInfo))("timerTxt", m(&UIHandlerBase::timerTxt))(
      "TryAgainTypes", m(&UIHandlerBase::TryAgainTypes))("starAnimators", m(&UIHandlerBase::starAnimators))(
      "bossSet1", m(&UIHandlerBase::bossSet1))("bossSet2", m(&UIHandlerBase::bossSet2))(
      "bossProgressDots", m(&UIHandlerBase::bossProgressDots))(
      "bossProgressDots2", m(&UIHandlerBase::bossProgressDots2))("bossProgressBar", m(&UIHandlerBase::bossProgressBar))(
      "bossEffectImg", m(&UIHandlerBase::bossEffectImg))("fishProgressBar", m(&UIHandlerBase::fishProgressBar))(
      "fishProgressTxt", m(&UIHandlerBase::fishProgressTxt))("coinRef", m(&UIHandlerBase::coinRef))(
      "destinatioPoint", m(&UIHandlerBase::destinatioPoint))("creationPoint", m(&UIHandlerBase::creationPoint))(
      "bossIntro", m(&UIHandlerBase::bossIntro))("timerVal", m(&UIHandlerBase::timerVal))(
      "continueBtn", m(&UIHandlerBase::continueBtn))("sounOn", m(&UIHandlerBase::sounOn))(
      "soundOff", m(&UIHandlerBase::soundOff))("stars", m(&UIHandlerBase::stars))("keys", m(&UIHandlerBase::keys))(
      "keyRef", m(&UIHandlerBase::keyRef))("keyOrgPoint", m(&UIHandlerBase::keyOrgPoint))(
      "fadeAnimator", m(&UIHandlerBase::fadeAnimator))("levelsTarget", m(&UIHandlerBase::levelsTarget))(
      "coinRefLf", m(&UIHandlerBase::coinRefLf))("destinatioPointLf", m(&UIHandlerBase::destinatioPointLf))(
      "failRows", m(&UIHandlerBase::failRows))("failCard", m(&UIHandlerBase::failCard));
}

template <class T>
void UIHandlerBase::ListActions(engine::Actions<T>& a) {
  a("ShowPage", static_cast<void (UIHandlerBase::*)(int)>(&UIHandlerBase::ShowPage))(
      "StartGame", &UIHandlerBase::StartGame)("CheckBack", &UIHandlerBase::CheckBack)(
      "ShowScoreIngame", &UIHandlerBase::ShowScoreIngame)("ShowFail", &UIHandlerBase::ShowFail)(
      "cancelTimer", &UIHandlerBase::cancelTimer)("ContinueGame", &UIHandlerBase::ContinueGame)(
      "VideoContinue", &UIHandlerBase::VideoContinue)("WatchToAddCoinsLF", &UIHandlerBase::WatchToAddCoinsLF)(
      "Retry", &UIHandlerBase::Retry)("OnlyRetry", &UIHandlerBase::OnlyRetry)("GoMenu", &UIHandlerBase::GoMenu)(
      "PauseGame", &UIHandlerBase::PauseGame)("ResumeGame", &UIHandlerBase::ResumeGame)(
      "SoundOn", &UIHandlerBase::SoundOn)("SoundOff", &UIHandlerBase::SoundOff)(
      "HideBossIntro", &UIHandlerBase::HideBossIntro)("ShowFishSelection", &UIHandlerBase::ShowFishSelection)(
      "ShowFishSelectionFromFishUnlock", &UIHandlerBase::ShowFishSelectionFromFishUnlock)(
      "CloseFishSelection", &UIHandlerBase::CloseFishSelection)("ShowFishUnlock", &UIHandlerBase::ShowFishUnlock);
}
