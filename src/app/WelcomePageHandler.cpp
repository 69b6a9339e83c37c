/*
 * Shows the page, slides its panel in and routes its buttons. Accepting saves the gift flag before
 * Close hides the page and asks the AdManager instance for the first scene; the two link buttons
 * go through the same instance and do nothing while it is absent.
 */
#include "app/WelcomePageHandler.h"

#include "app/AdManager.h"
#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

void WelcomePageHandler::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void WelcomePageHandler::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void WelcomePageHandler::Open() {
  gameObject()->SetActive(true);
  Log::Debug("welcome page opened");
  if (GameObject* p = PopUp.get()) {
    // A slide still running is stopped before the reset to zero, because MoveFrom ends at the
    // panel's current place: local y 1000 down to 0.
    HashTween::Stop(p);
    p->transform()->setLocalPosition({0, 0, 0});
    HashTween::MoveFrom(p, {{"y", 1000}, {"time", 0.4f}, {"islocal", true}, {"easetype", "spring"}});
  }
}

void WelcomePageHandler::Acceptbuttonclicked() {
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  Close();
}

void WelcomePageHandler::Close() {
  gameObject()->SetActive(false);
  if (AdManager* am = AdManager::instance.get())
    am->LoadFirstScene();
  else
    Log::Debug("welcome page: no app manager to go on to the menu");
}

void WelcomePageHandler::Closeappclicked() {
  Application::MoveToBackground();
  Application::Quit();
}

void WelcomePageHandler::Termsbuttonclicked() {
  if (AdManager* am = AdManager::instance.get()) am->TermsOfServiceClick();
}

void WelcomePageHandler::Privacypolicyclicked() {
  if (AdManager* am = AdManager::instance.get()) am->PrivayPolicyClick();
}
