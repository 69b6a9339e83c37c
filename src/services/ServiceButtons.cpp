// The leaderboard and achievements buttons.
#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"

using namespace engine;

void ShowLBHandler::Start() {
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([] {
      // The manager is looked up at click time, not captured at Start, so a click without one does
      // nothing.
      if (AdManager* am = AdManager::instance.get()) am->ShowLeaderBoards();
    });
}

void ShowAchHandler::Start() {
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([] {
      // Looked up per click, as for the leaderboard.
      if (AdManager* am = AdManager::instance.get()) am->ShowAchievements();
    });
}
