/*
 * Connects the app folder to the rest of the game: component types under their scene names, the
 * link through which lower folders find the app manager, and the hooks through which the manager
 * opens pop-ups. Link and hooks look up the current instance at each call, so they can be set
 * before a scene exists and still work after a pop-up is replaced.
 */
#include "app/Register.h"

#include "app/AdController.h"
#include "app/AdManager.h"
#include "app/AppPopUpButton.h"
#include "app/ExitPopUp.h"
#include "app/MenuAdPage.h"
#include "app/OtherGameController.h"
#include "app/PersistAcrossScenes.h"
#include "app/RateBtnHandler.h"
#include "app/RatePage.h"
#include "app/SharePage.h"
#include "app/SocialBtnsController.h"
#include "app/Toast.h"
#include "app/WelcomePageHandler.h"
#include "collection/WatchToUnlockPopUp.h"
#include "engine/core/Reflect.h"
#include "rewards/GiftBoxPopUp.h"
#include "rewards/WelcomeGiftPage.h"

using engine::ComponentRegistry;

namespace {
// Runs `fn` on the pop-up of the run, when there is one.
template <class T, class F>
std::function<void()> OnInstance(engine::Ref<T>& instance, F fn) {
  // Captures the Ref itself by reference, as it may well be empty when the hook is made. It must
  // therefore outlive the hook, which the static instances passed here do.
  return [&instance, fn] {
    if (T* t = instance.get()) fn(*t);
  };
}

// The app manager schedules the pop-ups; most of them sit below the app, so the app
// connects them here rather than each pop-up reaching up.
void ConnectPopUps() {
  // A hook whose pop-up has no instance does nothing when called. ExitPopUp has no hook, since it
  // opens itself from the key.
  AdManager::PopUpHooks& h = AdManager::popUps;
  h.openRatePopUp = OnInstance(RatePage::instance, [](RatePage& p) { p.Open(); });
  h.openSharePopUp = OnInstance(SharePage::instance, [](SharePage& p) { p.Open(); });
  h.openGiftBox = OnInstance(GiftBoxPopUp::instance, [](GiftBoxPopUp& p) { p.Open(); });
  h.openWatchToUnlock = OnInstance(WatchToUnlockPopUp::instance, [](WatchToUnlockPopUp& p) { p.Open(); });
  h.openWelcomeGift = OnInstance(WelcomeGiftPage::instance, [](WelcomeGiftPage& p) { p.Open(); });
  h.openSocialButtons = OnInstance(SocialBtnsController::instance, [](SocialBtnsController& p) { p.Open(); });
  h.closeSocialButtons = OnInstance(SocialBtnsController::instance, [](SocialBtnsController& p) { p.Close(); });
  h.openMenuAdPage = OnInstance(MenuAdPage::instance, [](MenuAdPage& p) { p.Open(); });
}
}  // namespace

void RegisterAppComponents() {
  // The folders below reach the app manager through its link.
  AdManagerLink::find = []() -> AdManagerLink* { return AdManager::instance.get(); };
  // Scene files find a type by this string, so changing one cuts off the scenes that use it.
  ComponentRegistry::Add<AdManager>("AdManager");
  ComponentRegistry::Add<AdController>("AdController");
  ComponentRegistry::Add<MenuAdPage>("MenuAdPage");
  ComponentRegistry::Add<OtherGameController>("OtherGameController");
  ComponentRegistry::Add<PersistAcrossScenes>("PersistAcrossScenes");
  ComponentRegistry::Add<Toast>("Toast");
  ComponentRegistry::Add<WelcomePageHandler>("WelcomePageHandler");
  ComponentRegistry::Add<RatePage>("RatePage");
  ComponentRegistry::Add<RateBtnHandler>("RateBtnHandler");
  ComponentRegistry::Add<SharePage>("SharePage");
  ComponentRegistry::Add<SocialBtnsController>("SocialBtnsController");
  ComponentRegistry::Add<ExitPopUp>("ExitPopUp");
  ComponentRegistry::Add<AppPopUpButton>("AppPopUpButton");
  ConnectPopUps();
}

// A component here that gains a static needs a line in this list, or its value lasts into the next
// run.
void ResetAppStatics() {
  AdManager::ResetStatics();
  AdController::ResetStatics();
  WelcomePageHandler::ResetStatics();
  MenuAdPage::ResetStatics();
  RatePage::ResetStatics();
  SharePage::ResetStatics();
  SocialBtnsController::ResetStatics();
  ExitPopUp::ResetStatics();
  // Connected again last, so the hooks are in place whatever the resets above did to them.
  ConnectPopUps();
}
