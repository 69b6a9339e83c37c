/*
 * Turns page reports into progression events for the analytics service. Start initialises the
 * service; SetGameAnalyticsEvent takes each report, compares it with the last one, stores it, and
 * sends what EventFor maps it to. A page without an event is still remembered.
 */
#include "services/GameAnalyticsController.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"

using namespace engine;
using Page = AdManager::PageType;

void GameAnalyticsController::Start() { Engine::Current().platform().analytics().Initialize(); }

void GameAnalyticsController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

std::optional<GameAnalyticsController::Event> GameAnalyticsController::EventFor(Page page, int LvlNo) {
  std::string level = "Level_" + std::to_string(LvlNo);
  switch (page) {
    case Page::Menu:
      return Event{ProgressionStatus::Start, "Menu"};
    case Page::LvlSelection:
      return Event{ProgressionStatus::Start, "LvlSelection"};
    case Page::Upgrade:
      return Event{ProgressionStatus::Start, "Upgrade"};
    case Page::InGame:
      return Event{ProgressionStatus::Start, level};
    case Page::LCPage:
      return Event{ProgressionStatus::Complete, level};
    case Page::LFPage:
      return Event{ProgressionStatus::Fail, level};
    case Page::PreLF:
      return Event{ProgressionStatus::Start, "PreLF"};
    case Page::LCBefore:
    case Page::LFBefore:
    case Page::Pause:
      break;
  }
  return std::nullopt;
}

void GameAnalyticsController::SetGameAnalyticsEvent(Page CurrentPage, int LvlNo, int /*score*/) {
  // The check must come before last_ is overwritten. InGame 3 twice running sends one start;
  // InGame 3, Pause 3, InGame 3 sends two, since Pause is stored although it sends nothing.
  bool repeat = CurrentPage == Page::InGame && last_ && *last_ == std::make_pair(CurrentPage, LvlNo);
  last_ = std::make_pair(CurrentPage, LvlNo);
  if (repeat) return;
  if (auto e = EventFor(CurrentPage, LvlNo))
    Engine::Current().platform().analytics().ProgressionEvent(e->status, e->progression);
}
