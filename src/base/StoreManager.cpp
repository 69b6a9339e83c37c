#include "base/StoreManager.h"

#include <cstdint>
#include <limits>

#include "base/GameEnums.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {
// Sums are taken in 64 bits so that a big payment cannot wrap round before it is held.
int Hold(int64_t v) {
  if (v < 0) return 0;
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// Announces a balance that has just been saved.
void Announce(int balance) {
  StoreManager::totalCoins = balance;
  if (!StoreManager::coinsUpdatedEvent.empty()) StoreManager::coinsUpdatedEvent.Emit();
}
}  // namespace

int StoreManager::GetCoins() {
  // A hand-edited or damaged negative value must not leak out as a negative balance.
  totalCoins = Hold(PlayerPrefs::GetInt(GameEnums::totalCoins, totalCoins));
  return totalCoins;
}

// Read, change and save in one transaction on the saved balance itself: a second process
// paying into the same file at the same moment cannot have its coins overwritten.
void StoreManager::AddCoins(int _coins, bool /*toastEnable*/) {
  Announce(PlayerPrefs::UpdateInt(GameEnums::totalCoins, totalCoins,
                                  [_coins](int saved) { return Hold(int64_t{Hold(saved)} + _coins); }));
}

// Spends go from the balance the caller has just checked, as the design asks.
void StoreManager::DeductCoins(int coins) {
  int balance = Hold(int64_t{totalCoins} - coins);
  PlayerPrefs::SetInt(GameEnums::totalCoins, balance);
  Announce(balance);
}
