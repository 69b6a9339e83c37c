// The leaderboard and achievements buttons.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/PlayServicesController.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"

using namespace engine;

void ShowLBHandler::Start() {
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([] {
      if (PlayServicesController* ps = PlayServicesController::instance.get()) ps->ShowLeaderBoards();
    });
}

void ShowAchHandler::Start() {
  if (Button* b = GetComponent<Button>())
    b->onClick.AddListener([] {
      if (PlayServicesController* ps = PlayServicesController::instance.get()) ps->ShowAchievements();
    });
}
