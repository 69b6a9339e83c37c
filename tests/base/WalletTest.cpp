// The coin wallet: bounds, and saving before announcing.
#include <gtest/gtest.h>

#include <climits>

#include "base/StoreManager.h"
#include "engine/prefs/PrefsStore.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// Drives the static coin wallet while a listener records the saved balance at each announcement.
// The wallet keeps its total in two places, the saved "totalCoins" and the cached
// StoreManager::totalCoins. GetCoins refreshes the cache from the saved value, payments start from
// the saved value and spends from the cache, and the tests pin down that difference.
class WalletTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Reads the saved value directly, so an announcement made before saving would record the old
    // balance, or -1 when nothing was saved yet.
    token = StoreManager::coinsUpdatedEvent.Add([this] { heard.push_back(PlayerPrefs::GetInt("totalCoins", -1)); });
  }
  int token = 0;
  std::vector<int> heard;  // the saved balance each listener call found
};

TEST_F(WalletTest, AFreshInstallHasNoCoinsAndEveryPaymentIsSavedThenAnnounced) {
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  // Asking for the balance must not write the key.
  EXPECT_FALSE(PlayerPrefs::HasKey("totalCoins"));
  StoreManager::AddCoins(1000, false);
  EXPECT_EQ(heard, std::vector<int>{1000});
  StoreManager::AddCoins(0, true);
  EXPECT_EQ(heard, (std::vector<int>{1000, 1000})) << "a zero payment still saves and announces";
  StoreManager::DeductCoins(250);
  EXPECT_EQ(heard.back(), 750);
  EXPECT_EQ(StoreManager::GetCoins(), 750);
  StoreManager::coinsUpdatedEvent.Remove(token);
  StoreManager::AddCoins(1, false);
  // The three entries are 1000, 1000 and 750; the last payment went unheard.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WalletTest, TheBalanceStaysWithinZeroAndTheLargestInt) {
  struct Case {
    int saved;
    bool add;  // AddCoins, else DeductCoins
    int amount, expect;
  };
  // Results are clamped, not wrapped. Taking INT_MIN from 3000 means adding 2147483648, which does
  // not fit an int, so the sum needs a wider type before it is cut to INT_MAX. A saved -40 counts
  // as 0, which makes adding 10 give 10.
  for (Case c : {Case{INT_MAX, true, 1, INT_MAX}, Case{INT_MAX - 5, true, INT_MAX, INT_MAX}, Case{3000, true, -5000, 0},
                 Case{3000, false, 5000, 0}, Case{3000, false, INT_MIN, INT_MAX}, Case{10, false, -5, 15},
                 Case{-40, true, 10, 10}, Case{0, true, INT_MIN, 0}}) {
    SCOPED_TRACE(std::to_string(c.saved) + (c.add ? " + " : " - ") + std::to_string(c.amount));
    PlayerPrefs::SetInt("totalCoins", c.saved);
    // Loads the value just saved into the cache, from which DeductCoins starts.
    StoreManager::GetCoins();
    if (c.add)
      StoreManager::AddCoins(c.amount, false);
    else
      StoreManager::DeductCoins(c.amount);
    EXPECT_EQ(PlayerPrefs::GetInt("totalCoins"), c.expect);
    EXPECT_EQ(StoreManager::totalCoins, c.expect);
  }
}

TEST_F(WalletTest, PaymentsReReadTheSavedBalanceButSpendsUseTheCachedOne) {
  StoreManager::GetCoins();
  PlayerPrefs::SetInt("totalCoins", 500);  // written elsewhere since the last read
  // The cached 0 minus 100 is held at 0, and that overwrites the saved 500.
  StoreManager::DeductCoins(100);
  EXPECT_EQ(StoreManager::GetCoins(), 0) << "the spend started from the cached 0";
  PlayerPrefs::SetInt("totalCoins", 500);
  StoreManager::AddCoins(100, false);
  EXPECT_EQ(StoreManager::GetCoins(), 600);
}

// Another process paying into the same saved file since this one last read it: the
// payment adds to the saved balance, never to this process's stale cache of it.
TEST_F(WalletTest, APaymentAddsToTheBalanceAnotherProcessSaved) {
  auto path = (TempDir() / "prefs.db").string();
  eng().SetPrefs(PrefsStore::Open(path));
  StoreManager::AddCoins(111, false);
  auto other = PrefsStore::Open(path);
  // Stands in for the other process: it changes the file behind the first store's back.
  other->UpdateInt("totalCoins", 0, [](int v) { return v + 111; });
  StoreManager::AddCoins(111, false);
  // Opens the file afresh to see what was really written. Three payments of 111 make 333; a
  // payment based on the stale value would leave 222.
  EXPECT_EQ(PrefsStore::Open(path)->GetInt("totalCoins"), 333);
  EXPECT_EQ(heard.back(), 333);
}

}  // namespace
