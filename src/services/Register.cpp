/*
 * Registers the service components under their names and fills the app manager's service hooks, so
 * that page reports and buttons reach the controllers. Each hook finds its controller at the
 * moment of the call, and does nothing when there is none.
 */
#include "services/Register.h"

#include "app/AdManager.h"
#include "engine/core/Reflect.h"
#include "services/GameAnalyticsController.h"
#include "services/MenuReport.h"
#include "services/Notifynow.h"
#include "services/PlayServicesController.h"
#include "services/ServicesScreens.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"

using engine::ComponentRegistry;

namespace {
// The app manager's page reports and buttons reach the services here.
void ConnectToAppManager() {
  AdManager::ServiceHooks& h = AdManager::services;
  // Builds a hook from a call on the controller. Reading instance in the inner lambda, not here,
  // matters: the hooks are set at registration, when no controller need exist yet.
  auto play = [](auto fn) {
    return [fn](auto... args) {
      if (PlayServicesController* ps = PlayServicesController::instance.get()) fn(*ps, args...);
    };
  };
  h.checkAutoSignIn = play([](PlayServicesController& ps) { ps.CheckAutoSignIn(); });
  h.unlockAchievements = play([](PlayServicesController& ps, int lvl) { ps.Check_UnlockAchievement(lvl); });
  h.submitScore = play([](PlayServicesController& ps, int score) { ps.SubmitScoreToLB(score); });
  h.showLeaderBoards = play([](PlayServicesController& ps) { ps.ShowLeaderBoards(); });
  h.showAchievements = play([](PlayServicesController& ps) { ps.ShowAchievements(); });
  h.analyticsEvent = [](AdManager::PageType page, int lvl, int score) {
    if (GameAnalyticsController* a = GameAnalyticsController::Instance.get())
      a->SetGameAnalyticsEvent(page, lvl, score);
  };
}
}  // namespace

void RegisterServicesComponents() {
  ComponentRegistry::Add<PlayServicesController>("PlayServicesController");
  ComponentRegistry::Add<ShowLBHandler>("ShowLBHandler");
  ComponentRegistry::Add<ShowAchHandler>("ShowAchHandler");
  ComponentRegistry::Add<GameAnalyticsController>("GameAnalyticsController");
  ComponentRegistry::Add<Notifynow>("Notifynow");
  ComponentRegistry::Add<ServicesScreens>("ServicesScreens");
  ComponentRegistry::Add<MenuReport>("MenuReport");
  ConnectToAppManager();
}

void ResetServicesStatics() {
  PlayServicesController::ResetStatics();
  GameAnalyticsController::ResetStatics();
  Notifynow::ResetStatics();
  // The hooks hold no controller, so setting them again after the instances are cleared simply
  // replaces them with equal ones.
  ConnectToAppManager();
}
