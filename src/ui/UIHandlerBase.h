// The page controller of a scene: an ordered list of whole-screen pages, the change between
// them, and the HUD and result-page operations around a level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
class Image;
class Button;
class Animator;
}  // namespace engine
class SoundManager;

class UIHandlerBase : public engine::Component {
 public:
  // Page controller.
  static inline engine::Ref<UIHandlerBase> Instance;
  static inline int StartPageIndex = 0;
  static inline const std::string GameSceneName = "MainGame_New";
  engine::Ref<SoundManager> _soundManager;
  engine::Ref<engine::Button> testVideoButton;
  std::vector<engine::Ref<engine::GameObject>> pages;
  int lastPageIndex = -1;
  int currentPageIndex = -1;

  // HUD and result pages.
  engine::Ref<engine::Text> levelTxt, lcLevelNumTxt;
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
  int timesChecked = 0;
  static inline int starsCollected = 0;
  static inline bool showFishUnlockOnLc = false;
  static void ResetStatics() {
    Instance.reset();
    StartPageIndex = 0;
    starsCollected = 0;
    showFishUnlockOnLc = false;
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Page changes.
  void ShowPage(int index) { ShowPage(index, 0); }
  void ShowPage(int index, float delay);
  engine::Routine ShowPageFun(int index, float delay);

  // Level start.
  void HideStars();
  void ShowStoredKeys();
  void FadeInGame();
  void FadeOutGame();
  void ShowFishBtn(bool show);
  // During play and at level end.
  void ShowStar(int i);
  engine::Routine CollectAKey(int index);
  engine::Routine ShowScores();

  static void Reflect(engine::Fields<UIHandlerBase>& f);
};
