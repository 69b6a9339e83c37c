// Booleans as 1/0 and the Base64 boolean-array format, including damaged values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks how booleans and boolean arrays are stored as plain preferences, and what reading gives
// back when the stored value is missing or damaged. The fixture sends log messages into a list, so
// that a test can require an exact message or none at all. The log settings belong to the whole
// process, so they are set after the engine fixture is up and put back before it goes down.
class PrefsXTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Log::SetDebugEnabled(true);
    Log::SetQuiet(true);
    // Quiet mode does not stop messages from reaching the sink; the damaged-value test depends on
    // that.
    Log::SetSink([this](Log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  void TearDown() override {
    // The sink points at this fixture, so it must be gone before the fixture is destroyed.
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    Log::SetDebugEnabled(false);
    EngineFixture::TearDown();
  }
  std::vector<std::string> lines;
};

TEST_F(PrefsXTest, BooleansReadTrueOnlyForOne) {
  EXPECT_TRUE(PrefsX::GetBool("_vibration", true));
  EXPECT_FALSE(PrefsX::GetBool("help1", false));
  PlayerPrefs::SetInt("help1", 2);
  // A stored value wins over the default even when it is neither 0 nor 1: 2 reads as false
  // although the default is true.
  EXPECT_FALSE(PrefsX::GetBool("help1", true));
  PrefsX::SetBool("help1", true);
  EXPECT_EQ(PlayerPrefs::GetInt("help1"), 1);
  EXPECT_TRUE(PrefsX::GetBool("help1"));
  PrefsX::SetBool("help1", false);
  // The default of -1 shows that false was stored as 0 and the key not just removed.
  EXPECT_EQ(PlayerPrefs::GetInt("help1", -1), 0);
}

TEST_F(PrefsXTest, TheStoredExampleMeansFishZeroAndTwo) {
  PlayerPrefs::SetString("vehicleBought", "AgkAAAAFAA==");
  // The length comes from the stored text: nine flags come back although the default asks for
  // three.
  std::vector<bool> got = PrefsX::GetBoolArray("vehicleBought", false, 3);
  EXPECT_EQ(got, (std::vector<bool>{true, false, true, false, false, false, false, false, false}));
  // Writing the same flags gives the same text back.
  EXPECT_EQ(PrefsX::EncodeBoolArray(got), "AgkAAAAFAA==");
  EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsXTest, MissingKeyGivesTheDefaultArray) {
  EXPECT_EQ(PrefsX::GetBoolArray("vehicleBought", false, 9), std::vector<bool>(9, false));
  EXPECT_EQ(PrefsX::GetBoolArray("other", true, 2), std::vector<bool>(2, true));
}

TEST_F(PrefsXTest, RoundTripsEveryLength) {
  // Flags are packed eight to a byte, so the lengths sit on and around the byte edges, with the
  // empty array as well.
  for (int n : {0, 1, 7, 8, 9, 16, 17, 100}) {
    std::vector<bool> v(n);
    // Repeats false, true, false, false, true. A cycle of five does not line up with eight, so
    // neighbouring bytes differ and swapped bytes or bits would show.
    for (int k = 0; k < n; ++k) v[k] = (k * 7 + 3) % 5 < 2;
    PrefsX::SetBoolArray("arr", v);
    EXPECT_EQ(PrefsX::GetBoolArray("arr", false, 1), v) << n;
  }
}

TEST_F(PrefsXTest, DamagedValuesAreLoggedAndGiveAnEmptyArray) {
  struct Case {
    const char* stored;
    const char* line;
  };
  const Case cases[] = {
      {"AgkAAA==", "Corrupt preference file for vehicleBought"},  // 4 bytes: no room for the count
      {"", "Corrupt preference file for vehicleBought"},          // nothing at all
      {"not base64 at all!", "Corrupt preference file for vehicleBought"},
      {"AQkAAAAFAA==", "vehicleBought is not a boolean array"},   // tag 1
      {"AugDAAAF", "Corrupt preference file for vehicleBought"},  // claims 1000 flags, holds 8
      {"Av////8F", "Corrupt preference file for vehicleBought"},  // a negative count
  };
  for (const Case& c : cases) {
    lines.clear();
    PlayerPrefs::SetString("vehicleBought", c.stored);
    // A damaged value gives an empty array, not the nine default flags that a missing key would
    // give, so a caller must be ready for fewer flags than it asked for.
    EXPECT_TRUE(PrefsX::GetBoolArray("vehicleBought", false, 9).empty()) << c.stored;
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u) << c.stored;
    EXPECT_EQ(lines[0], c.line) << c.stored;
  }
}

}  // namespace
