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

void Save(int64_t balance) {
  StoreManager::totalCoins = Hold(balance);
  PlayerPrefs::SetInt(GameEnums::totalCoins, StoreManager::totalCoins);
  if (!StoreManager::coinsUpdatedEvent.empty()) StoreManager::coinsUpdatedEvent.Emit();
}
}  // namespace

int StoreManager::GetCoins() {
  // A hand-edited or damaged negative value must not leak out as a negative balance.
  totalCoins = Hold(PlayerPrefs::GetInt(GameEnums::totalCoins, totalCoins));
  return totalCoins;
}

void StoreManager::AddCoins(int _coins, bool /*toastEnable*/) { Save(int64_t{GetCoins()} + _coins); }

void StoreManager::DeductCoins(int coins) { Save(int64_t{totalCoins} - coins); }
