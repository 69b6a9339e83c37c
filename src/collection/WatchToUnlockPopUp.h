// The offer to unlock one bowl decoration for a rewarded video, after chosen level
// completions or failures. Each item has its own saved flag "Daridudad_<id>"; the search
// for the next locked item starts at the saved "CurrentUpgradeIndex" and wraps. After a
// finished video the same pop-up shows the item in its congratulations panel, and keeps
// doing so until the scene is made again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class WatchToUnlockPopUp : public engine::Component {
 public:
  static inline engine::Ref<WatchToUnlockPopUp> instance;
  static void ResetStatics() { instance.reset(); }

  static constexpr const char* kItemKeyPrefix = "Daridudad_";
  static constexpr const char* kPositionKey = "CurrentUpgradeIndex";
  static constexpr const char* kShownKey = "UpgradeSingleItemWatch";
  static std::string ItemKey(int id) { return kItemKeyPrefix + std::to_string(id); }
  static bool IsItemUnlocked(int id);

  engine::Ref<engine::GameObject> PopUp, NoThanksBtn, WatchTounlockPop, CongratulationsPop;
  bool IsShowUnlockedPop = false;
  std::vector<engine::Ref<engine::GameObject>> AllUpgrades;
  int SelectedUpgradeIndex = 0;
  std::vector<int> UnlockUpgradeIndexs;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void WatchToUnlockBtnClick();
  void ContinueBtnClick();
  void Close();
  int GetLockedUpgradeIndex();
  bool AllUnlocked() const;

  static void Reflect(engine::Fields<WatchToUnlockPopUp>& f);
  static void Actions(engine::Actions<WatchToUnlockPopUp>& a);

 private:
  void ShowItem();
  void SetPreviewCamera(bool on);
};
