// The store link of the game page controller and the coin label.
#include <gtest/gtest.h>

#include <fstream>

#include "base/AppSettings.h"
#include "base/StoreManager.h"
#include "engine/Engine.h"
#include "engine/net/Resources.h"
#include "engine/platform/Platform.h"
#include "ui/CoinsStatus.h"
#include "ui/UiFixture.h"
#include "ui/UiHandler.h"

using namespace engine;

namespace {

// Checks which address a store link hands to the system, and how the coin label follows the
// balance. The link tests read the sandbox's list of opened links, which keeps growing during a
// test, so they compare its length before and after a call. The label listens to a static event
// only while switched on, and the tests look at both its text and the listeners left behind.
class StoreLinkTest : public ui_testing::UiFixture {
 protected:
  void TearDown() override {
    Resources::SetContentDirectory("");
    UiFixture::TearDown();
  }
  const std::vector<std::string>& Opened() { return eng().platform().sandbox().openedLinks(); }
  // Opens `id` on a fresh controller; returns the address handed to the system, or "".
  std::string Open(const std::string& id) {
    // Without the earlier length, a refused link would return the address opened by the call
    // before it.
    size_t before = Opened().size();
    auto* h = GameObject::CreateUI("ui")->AddComponent<UiHandler>();
    h->OpenLink(id);
    return Opened().size() > before ? Opened().back() : "";
  }
};

TEST_F(StoreLinkTest, TheIdIsOneEncodedQueryValueOfTheStoreDetailsPage) {
  const std::string page = "https://play.google.com/store/apps/details?id=";
  struct Case {
    std::string id, opened;  // "" opened: nothing
  };
  // Encoding works byte by byte: & becomes %26, so the id stays one query value, and the two UTF-8
  // bytes C3 A9 become %C3%A9. An empty id, a line break or 3000 letters open nothing.
  for (const Case& c : {
           Case{"com.example.tiles", page + "com.example.tiles"},
           Case{"a b&id=evil#top", page + "a%20b%26id%3Devil%23top"},
           Case{"x\";rm -rf ~/'$(id)", page + "x%22%3Brm%20-rf%20~%2F%27%24%28id%29"},
           Case{"caf\xc3\xa9", page + "caf%C3%A9"}, Case{"", ""}, Case{"com.example\nbad", ""},
           Case{std::string(3000, 'a'), ""},  // too long for the link opener
       })
    EXPECT_EQ(Open(c.id), c.opened) << c.id.substr(0, 40);
}

TEST_F(StoreLinkTest, AStoreAddressTheOpenerRefusesOpensNothing) {
  for (const std::string address : {"javascript:alert(1)", "https://store.example@elsewhere.example", "file:///etc"}) {
    auto dir = TempDir() / "content";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(dir / "settings.json") << R"({"storeWebAddress": ")" << address << R"("})";
    Resources::SetContentDirectory(dir.string());
    // Drops the settings already loaded; otherwise the address of an earlier round would still be
    // in use.
    AppSettings::ResetStatics();
    EXPECT_EQ(Open("com.example.tiles"), "") << address;
  }
  // A trailing slash on the address is not doubled.
  std::ofstream(TempDir() / "content" / "settings.json") << R"({"storeWebAddress": "https://store.example/"})";
  // The content directory still points at this folder from the loop, so only the loaded settings
  // need dropping.
  AppSettings::ResetStatics();
  EXPECT_EQ(Open("app"), "https://store.example/store/apps/details?id=app");
}

class CoinsStatusTest : public ui_testing::UiFixture {};

TEST_F(CoinsStatusTest, ShowsTheBalanceWithoutAPlusWhileSwitchedOn) {
  StoreManager::AddCoins(1500, false);
  GameObject* label = MakeCanvas();
  label->SetActive(false);
  Text* text = MakeText(GameObject::CreateUI("row", label), "count");  // found below the object
  auto* status = label->AddComponent<CoinsStatus>();
  label->SetActive(true);
  EXPECT_EQ(status->txt.get(), text);
  EXPECT_EQ(text->text(), "1500");
  StoreManager::AddCoins(25, false);
  EXPECT_EQ(text->text(), "1525");
  StoreManager::DeductCoins(1000);
  EXPECT_EQ(text->text(), "525");

  label->SetActive(false);
  EXPECT_TRUE(StoreManager::coinsUpdatedEvent.empty()) << "switched off, it stops listening";
  // This payment is missed while switched off: the text stays at 525, and showing the label again
  // reads the balance, 530.
  StoreManager::AddCoins(5, false);
  EXPECT_EQ(text->text(), "525");
  label->SetActive(true);
  EXPECT_EQ(text->text(), "530");

  // Its text gone, a payment changes nothing and breaks nothing.
  Destroy(text->gameObject());
  Frames(1);
  StoreManager::AddCoins(5, false);
  // Destroyed while still switched on, the label must remove its listener as well.
  Destroy(label);
  Frames(1);
  EXPECT_TRUE(StoreManager::coinsUpdatedEvent.empty());
}

}  // namespace
