// The coin wallet: the balance lives in the saved settings under "totalCoins"; every change
// is saved first and then announced to the listeners of `coinsUpdatedEvent`.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Signal.h"

// A listener of balance changes: no arguments, no result.
using CoinsUpdateStatus = std::function<void()>;

class StoreManager : public engine::Component {
 public:
  // The balance as last read or written; 0 until the first read.
  static inline int totalCoins = 0;
  // Add returns a token for Remove. Listeners run inside AddCoins and DeductCoins, after
  // the new balance has been saved.
  static inline engine::Signal<> coinsUpdatedEvent;
  static void ResetStatics() {
    totalCoins = 0;
    coinsUpdatedEvent.Clear();
  }

  // The saved balance (the cached one when nothing is saved), kept within 0..2147483647.
  static int GetCoins();
  // Pays `_coins` in (a negative amount takes coins out, never below 0). `toastEnable`
  // does nothing: callers pass either.
  static void AddCoins(int _coins, bool toastEnable);
  // Takes `coins` out of the cached balance; the caller has just read it with GetCoins().
  static void DeductCoins(int coins);
};
