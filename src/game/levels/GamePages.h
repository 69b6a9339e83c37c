// The page controller as the level code and the folders above it see it: what the level
// controller, the goals and the level map ask of the pages. The page controller
// (ui/UIHandlerBase) derives from it and its folder's registration fills `find`, so that
// nothing below the interface includes it.
#pragma once

#include <string>

#include "engine/core/Component.h"

class GamePages : public engine::Component {
 public:
  static inline const std::string GameSceneName = "MainGame_New";
  // Stars lit in the level being played.
  static inline int starsCollected = 0;

  // The page controller of the scene, or null. The interface folder sets `find` when it registers.
  static GamePages* Get() { return find ? find() : nullptr; }
  static inline GamePages* (*find)() = nullptr;

  // Sends every page that is up out, then switches `index` on after `delay`.
  virtual void ShowPage(int index, float delay) = 0;
  virtual engine::Routine ShowPageFun(int index, float delay) = 0;
  virtual bool IsPageUp(int index) const = 0;
  // The level's number on the HUD and on the complete page.
  virtual void ShowLevelNumber(const std::string& label) = 0;
  virtual void HideStars() = 0;
  virtual void ShowStoredKeys() = 0;
  virtual void FadeInGame() = 0;
  virtual void FadeOutGame() = 0;
  virtual void ShowFishBtn(bool show) = 0;
  virtual void ShowStar(int i) = 0;
  virtual engine::Routine CollectAKey(int index) = 0;
  virtual engine::Routine ShowScores() = 0;
  // The boss-level and key-chest buttons of the complete page.
  virtual void ShowResultButtons(bool bossLevel, bool chest) = 0;
  virtual void ShowChestButton(bool chest) = 0;
  // The failed page of a lost level, coming up after `delay`: only its time row, counting up.
  virtual void ShowFailTime(float delay) = 0;
  virtual void CloseFishSelection() = 0;
};
