// Progression events for the analytics service: every page report of the app manager
// becomes at most one event ("Level_" and the plain level number for level pages).
#pragma once

#include <optional>
#include <string>

#include "app/AdManager.h"
#include "engine/core/Component.h"
#include "engine/platform/Services.h"

class GameAnalyticsController : public engine::Component {
 public:
  static inline engine::Ref<GameAnalyticsController> Instance;
  static void ResetStatics() { Instance.reset(); }

  struct Event {
    engine::ProgressionStatus status;
    std::string progression;
  };
  // What a page report sends; nothing for the reports just before a result page and pause.
  static std::optional<Event> EventFor(AdManager::PageType page, int LvlNo);

  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override;

  // `score` is not used. A level's start is reported twice in a row (by the level and by
  // its HUD); the second of two identical reports with nothing between sends nothing, so
  // each start counts once while a start after a pause or a continue still counts.
  void SetGameAnalyticsEvent(AdManager::PageType CurrentPage, int LvlNo, int score);

 private:
  std::optional<std::pair<AdManager::PageType, int>> last_;
};
