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
  // Shared state; lives as long as the process. Each default is written once, here; ResetStatics
  // assigns a fresh Statics, and the names below are its fields.
  struct Statics {
    int totalCoins = 0;  // the balance as last read or written; 0 until the first read
  };
  static Statics statics_;
  static inline int& totalCoins = statics_.totalCoins;
  // Add returns a token for Remove. Listeners run inside AddCoins and DeductCoins, after
  // the new balance has been saved. A reset clears the listeners but goes on counting
  // tokens, so a token handed out before it never removes a later listener.
  static inline engine::Signal<> coinsUpdatedEvent;
  static void ResetStatics() {
    statics_ = Statics{};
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

inline StoreManager::Statics StoreManager::statics_;
