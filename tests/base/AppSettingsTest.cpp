// The settings file: the shipped one is complete and every address in it can be opened; a
// damaged or missing file, or a damaged entry, falls back to the built-in values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/AppSettings.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Resources.h"
#include "engine/platform/Platform.h"
#include "support/GameFixture.h"

using namespace engine;
using Category = AdManagerLink::GameCategory;

namespace {

// Feeds settings text to the parser directly and also reads it through the shared AppSettings
// instance, which loads the file on first use and then keeps it. Tests that swap the content
// folder must call ResetStatics before the next Get, otherwise they see the values already held.
// The tear-down undoes the folder and the log sink so that neither reaches the next test.
class AppSettingsTest : public testing_support::GameFixture {
 protected:
  void TearDown() override {
    Resources::SetContentDirectory("");
    // The missing-file test installs a sink that writes to one of its local vectors, which is gone
    // by now. It must be removed before the base tear-down, which could still log.
    Log::SetSink(nullptr);
    GameFixture::TearDown();
  }
  const std::vector<std::string>& Opened() { return eng().platform().sandbox().openedLinks(); }
};

TEST_F(AppSettingsTest, TheShippedFileIsCompleteAndItsAddressesOpen) {
  std::optional<std::string> text = Resources::LoadText("settings.json");
  ASSERT_TRUE(text);
  std::vector<std::string> warnings;
  AppSettings s = AppSettings::FromText(*text, &warnings);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(s.gameCategory, Category::Casual);
  ASSERT_EQ(s.adLinks.size(), 6u);
  // The exact count asserted above keeps the index i + 3, at most 5, inside the list.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.adLinks[i], s.adLinks[i + 3]) << "three apps, each listed twice";
  std::vector<std::string> addresses = s.adLinks;
  addresses.insert(addresses.end(), {s.storeWebAddress, s.privacyPolicyUrl, s.termsOfServiceUrl});
  for (auto& a : addresses) {
    std::string why;
    EXPECT_TRUE(IsOpenableLink(a, &why)) << a << ": " << why;
  }
  // The shared instance must arrive at the same links as the direct parse of the shipped text.
  EXPECT_EQ(AppSettings::Get().adLinks, s.adLinks);
}

TEST_F(AppSettingsTest, DamageKeepsTheBuiltInValueOfWhatItConcerns) {
  const AppSettings built;
  struct Case {
    const char* text;
    // The exact number of warnings, so a fault that is reported twice or passed over in silence
    // fails as well.
    int warnings;
    std::string store;
    Category category;
    size_t links;
  };
  // Text that cannot be read as an object costs one warning and leaves the built-in values. Inside
  // an object each bad entry is dropped by itself: a store address of 5 gives one warning while
  // Match3 beside it still applies. A list is taken whole or not at all, so one number among the
  // links leaves none. An unknown key is ignored without a warning.
  for (Case c : {
           Case{"", 1, built.storeWebAddress, Category::Casual, 0},
           Case{"{\"storeWebAddress\": \"https://a.example\"", 1, built.storeWebAddress, Category::Casual, 0},
           Case{"[1, 2]", 1, built.storeWebAddress, Category::Casual, 0},
           Case{R"({"storeWebAddress": 5, "gameCategory": "Match3"})", 1, built.storeWebAddress, Category::Match3, 0},
           Case{R"({"storeWebAddress": "", "gameCategory": "Puzzle"})", 2, built.storeWebAddress, Category::Casual, 0},
           Case{R"({"adLinks": "https://a.example", "gameCategory": 2})", 2, built.storeWebAddress, Category::Casual,
                0},
           Case{R"({"adLinks": ["https://a.example", 3]})", 1, built.storeWebAddress, Category::Casual, 0},
           Case{R"({"storeWebAddress": "https://a.example", "adLinks": ["https://b.example"], "unknown": 1})", 0,
                "https://a.example", Category::Casual, 1},
       }) {
    std::vector<std::string> warnings;
    AppSettings s = AppSettings::FromText(c.text, &warnings);
    EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings) << c.text;
    EXPECT_EQ(s.storeWebAddress, c.store) << c.text;
    EXPECT_EQ(s.gameCategory, c.category) << c.text;
    EXPECT_EQ(s.adLinks.size(), c.links) << c.text;
    // No row mentions this field, so damage elsewhere must not disturb it.
    EXPECT_EQ(s.packageIdentifier, built.packageIdentifier) << c.text;
  }
}

TEST_F(AppSettingsTest, AMissingFileGivesTheBuiltInSettingsWithAWarningAndIsReadOnce) {
  std::vector<std::string> warned;
  Log::SetSink([&warned](Log::Level l, std::string_view line) {
    if (l == Log::Level::Warn) warned.emplace_back(line);
  });
  auto dir = TempDir();
  Resources::SetContentDirectory(dir.string());
  // Drops the settings held so far, so that the next Get reads from the empty folder.
  AppSettings::ResetStatics();
  EXPECT_EQ(AppSettings::Get().storeWebAddress, AppSettings().storeWebAddress);
  EXPECT_TRUE(AppSettings::Get().adLinks.empty());
  // Get has run more than once by now, so a single warning shows that the failed read is
  // remembered too.
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_NE(warned[0].find("settings.json"), std::string::npos);

  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the next read.
  std::ofstream(dir / "settings.json") << R"({"privacyPolicyUrl": "https://a.example/p"})";
  EXPECT_NE(AppSettings::Get().privacyPolicyUrl, "https://a.example/p") << "kept for the run";
  AppSettings::ResetStatics();
  EXPECT_EQ(AppSettings::Get().privacyPolicyUrl, "https://a.example/p");
  // The successful read adds no warning of its own.
  EXPECT_EQ(warned.size(), 1u);
}

}  // namespace
