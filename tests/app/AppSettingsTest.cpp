// The level map and the settings page open the addresses of the settings file; the privacy
// page opens only through the app manager.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AdManager.h"
#include "base/AppSettings.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Resources.h"
#include "engine/platform/Platform.h"
#include "game/levels/LevelSelectionHandler.h"
#include "support/GameFixture.h"
#include "ui/Settings.h"

using namespace engine;

namespace {

// Points the content directory at a temporary settings.json, drops the cached settings, and only
// then creates the components that take their addresses from it. The addresses opened are read
// back from the sandbox platform's list, which grows through the test, so later checks build on
// earlier counts. The content directory and the log sink outlive a single test, so TearDown resets
// both before the base fixture goes.
class AppSettingsTest : public testing_support::GameFixture {
 protected:
  void TearDown() override {
    Resources::SetContentDirectory("");
    Log::SetSink(nullptr);
    GameFixture::TearDown();
  }
  const std::vector<std::string>& Opened() { return eng().platform().sandbox().openedLinks(); }
};

TEST_F(AppSettingsTest, TheMapsPromotionLinksAndThePrivacyPageComeFromTheSettings) {
  auto dir = TempDir();
  std::ofstream(dir / "settings.json")
      << R"({"adLinks": ["https://a.example/1", "https://a.example/2"], "privacyPolicyUrl": "https://a.example/p"})";
  Resources::SetContentDirectory(dir.string());
  // Must come after the directory change and before any component asks for a setting, or values
  // held from earlier could be used.
  AppSettings::ResetStatics();

  auto* own = GameObject::Create("OwnLinks")->AddComponent<BaseGame::LevelSelectionHandler>();
  own->adLinks = {"https://own.example"};
  auto* map = GameObject::Create("Map")->AddComponent<BaseGame::LevelSelectionHandler>();
  Frames(1);
  EXPECT_EQ(own->adLinks, std::vector<std::string>{"https://own.example"}) << "the scene's links win";
  map->AdClick(1);
  map->AdClick(2);  // no such link
  // Link numbers count from zero: 1 opens the second address, and 2 is past the end of a two-entry
  // list.
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://a.example/2"});

  auto* settings = GameObject::Create("Settings")->AddComponent<Settings>();
  settings->Privacypolicyclicked();  // no app manager: nothing
  EXPECT_EQ(Opened().size(), 1u);
  GameObject::Create("AppManager")->AddComponent<AdManager>();
  settings->Privacypolicyclicked();
  EXPECT_EQ(Opened().back(), "https://a.example/p");
}

}  // namespace
