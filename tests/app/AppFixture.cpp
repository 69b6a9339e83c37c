/*
 * Builds the small app the ad tests run on and reads back what the player would see. SetUp clears
 * the pointers and hooks the log; Boot fills the pointers while its scene loads, so a test sets
 * its ad fills first and uses `am` and `ac` only after booting. Toasts are collected from log
 * lines, ads from the platform's overlay.
 */
#include "app/AppFixture.h"

#include "app/AdSandbox.h"
#include "app/PersistAcrossScenes.h"
#include "app/Toast.h"
#include "app/WelcomePageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "rewards/CallbacksController.h"

using namespace engine;

namespace testing_support {

void AppFixture::SetUp() {
  GameFixture::SetUp();
  toasts.clear();
  am = nullptr;
  ac = nullptr;
  loading = welcome = toast = nullptr;
  adsandbox::SetUpPlacements(eng().platform().sandbox());
  Log::SetDebugForced(true);
  Log::SetSink([this](Log::Level, std::string_view line) {
    // The prefix is 7 characters long and is cut off: "toast: Hi" is stored as "Hi".
    if (line.substr(0, 7) == "toast: ") toasts.emplace_back(line.substr(7));
  });
}

void AppFixture::TearDown() {
  // The sink captures this fixture, so it must go before the fixture does; a later log line would
  // otherwise call into a dead object.
  Log::SetSink(nullptr);
  Log::SetDebugForced(false);
  Log::SetDebugEnabled(false);
  GameFixture::TearDown();
}

void AppFixture::Boot(std::function<void(AdManager&)> before) {
  auto& sm = world().scenes();
  int boot = sm.AddScene("Boot", [this, before] {
    return MakeFunctionJob([this, before] {
      GameObject* app = GameObject::Create("App");
      app->AddComponent<PersistAcrossScenes>();
      ac = app->AddComponent<AdController>();
      app->AddComponent<CallbacksController>();
      loading = GameObject::Create("Loading", app);
      toast = GameObject::Create("Toast", app);
      Text* msg = toast->AddComponent<Text>();
      toast->AddComponent<Toast>();
      // Read while the scene loads, so a test must change it before Boot; when false, `welcome`
      // stays null.
      if (withWelcomePage) {
        welcome = GameObject::Create("Welcome", app);
        welcome->AddComponent<WelcomePageHandler>();
      }
      am = app->AddComponent<AdManager>();
      am->Loading = loading;
      am->ToastObj = toast;
      am->ToastMsg = msg;
      // Runs after the loading screen and toast are assigned, and before `before`, so a test's
      // changes are made on top of the initial values.
      am->InitValues();
      if (before) before(*am);
    });
  });
  // Added second, which gives it the build index after the start-up scene's.
  sm.AddScene("Menu", [] { return MakeFunctionJob([] { GameObject::Create("MenuMarker"); }); });
  std::string err;
  ASSERT_TRUE(sm.LoadNow(boot, &err)) << err;
}

void AppFixture::BootReturning(std::function<void(AdManager&)> before) {
  // Saved before the boot, so that it is already there when the welcome page is created.
  PlayerPrefs::SetString("IsGotWelcomeGift", "true");
  Boot(std::move(before));
}

void AppFixture::AllAds(std::function<void(SandboxAdSettings&)> set) {
  for (AdNetworkId n : {AdNetworkId::A, AdNetworkId::B, AdNetworkId::C})
    for (AdKind k : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) set(Ad(n, k));
}

std::string AppFixture::OnScreen() {
  if (!overlay().showing()) return "";
  return AdNetworkName(overlay().state().network);
}

bool AppFixture::menuLoaded() const { return SceneLoader::GetActiveScene().name() == "Menu"; }

}  // namespace testing_support
