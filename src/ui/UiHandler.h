// The game scene's page controller: the page system, HUD and result pages of its base, and
// the actions behind the game's buttons: next level (with the bonus and fish-selection
// turns), skip for a rewarded video, retry, reset, pause and resume with the game clock
// stopped, leaving the level, the tutorial panel and the store link.
//
// The saved highest level never goes past the level list: next-level at the last level
// shows the coming-soon pop-up, and the skips stop there too.
#pragma once

#include <string>
#include <vector>

#include "ui/UIHandlerBase.h"

class UIBase;

class UiHandler : public UIHandlerBase {
 public:
  // Levels whose completion leads into a bonus level (its timer counts down).
  std::vector<int> bonusTriggerLevels{10, 15};
  engine::Ref<engine::GameObject> helpPanel;  // the tutorial panel

  // Runs the base creation and switches the canvas on its own object on.
  void Awake() override;
  // Hides the normal timer.
  void OnEnable() override;

  // The HUD half a second later, clock running.
  void ShowMenu();
  // Pause page up and the game clock stopped: waits, delayed calls, tweens and settle
  // delays on game time hold until ResumeGame. The pages this change sends out go at once
  // and the pause page stands settled, since on a stopped clock neither would ever finish.
  void PauseGame() override;
  void ResumeGame() override;
  // Saves the next level as unlocked and plays it: the scene reloads (a bonus level after
  // the trigger levels), or after every sixth completion the fish selection opens and the
  // next level is set up behind it in this scene.
  void NextLevel();
  void OnNextFun();
  // Level 1 becomes the only unlocked level.
  void ResetGame();
  // A rewarded video first; only a finished one skips (see SkipLevelRoutine).
  void SkipLevel();
  // Unlocks the next level, shows the skipped notice and reloads the scene 2 s later.
  engine::Routine SkipLevelRoutine();
  // The older skip: stops the continue countdown, and after a finished video unlocks the
  // next level and goes to the menu scene's page 4.
  void SkipLevelOld();
  void OnlyRetry();
  // The failed page with the fail scores, clock running.
  void ExitGame();
  // The how-to-play panel, opened from the pause page.
  void ShowHelp();
  void HideHelp();
  // The store's details page of app `appId` in the browser. An empty id, or one with
  // control characters, opens nothing.
  void OpenLink(const std::string& appId);

  // `storeAddress` + "/store/apps/details?id=" + the URL-encoded id.
  static std::string StoreDetailsAddress(const std::string& storeAddress, const std::string& appId);
  // RFC 3986: letters, digits and -._~ stay, every other byte becomes %XX.
  static std::string UrlEncode(const std::string& s);
  // The number of levels in the level controller's list (0 without one).
  static int LevelCount();

  static void Reflect(engine::Fields<UiHandler>& f);
  static void Actions(engine::Actions<UiHandler>& a);

 private:
  // Saved highest level = the next one after the current, within 1..LevelCount(); a bonus
  // level being left is over.
  static void UnlockNextLevel();
  engine::Routine PausePageUp();
  static void FinishExit(UIBase* page);
  static void SettleEntry(UIBase* page);
};
