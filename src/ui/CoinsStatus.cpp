/*
 * Subscribes to the wallet's change event on switch-on, rewrites the label from the current
 * balance at each event, and unsubscribes on switch-off.
 */
#include "ui/CoinsStatus.h"

#include <string>

#include "base/StoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

void CoinsStatus::OnEnable() {
  if (!txt) txt = GetComponentInChildren<Text>(true);
  Ref<CoinsStatus> self(this);
  *token_ = StoreManager::coinsUpdatedEvent.Add([self] {
    if (CoinsStatus* c = self.get()) c->Show();
  });
  Show();
}

void CoinsStatus::OnDisable() {
  // Zero stands for no subscription, so OnDestroy can run this again after a switch-off.
  if (*token_) StoreManager::coinsUpdatedEvent.Remove(*token_);
  *token_ = 0;
}

void CoinsStatus::Show() {
  // A balance, not a gain: no plus sign.
  if (Text* t = txt.get()) t->setText(std::to_string(StoreManager::GetCoins()));
}

void CoinsStatus::Reflect(Fields<CoinsStatus>& f) { f("txt", &CoinsStatus::txt); }
