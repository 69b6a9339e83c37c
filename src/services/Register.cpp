#include "services/Register.h"
#include "engine/core/Reflect.h"
#include "services/GameAnalyticsController.h"
#include "services/Notifynow.h"
#include "services/PlayServicesController.h"
#include "services/ServicesScreens.h"
#include "services/ShowAchHandler.h"
#include "services/ShowLBHandler.h"

using engine::ComponentRegistry;

void RegisterServicesComponents() {
  ComponentRegistry::Add<PlayServicesController>("PlayServicesController");
  ComponentRegistry::Add<ShowLBHandler>("ShowLBHandler");
  ComponentRegistry::Add<ShowAchHandler>("ShowAchHandler");
  ComponentRegistry::Add<GameAnalyticsController>("GameAnalyticsController");
  ComponentRegistry::Add<Notifynow>("Notifynow");
  ComponentRegistry::Add<ServicesScreens>("ServicesScreens");
}

void ResetServicesStatics() {
  PlayServicesController::ResetStatics();
  GameAnalyticsController::ResetStatics();
  Notifynow::ResetStatics();
}
