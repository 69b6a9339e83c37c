#include "collection/UpgradeHandler.h"

#include "engine/prefs/PrefsX.h"
#include "game/levels/GameEnums.h"

namespace BaseGame {

using namespace engine;

std::vector<bool> UpgradeHandler::LoadFlags() {
  std::vector<bool> flags = PrefsX::GetBoolArray(GameEnums::charactersBought, false, totalUpgrades);
  // An unreadable value, or one written for fewer fish, must not leave a fish without a
  // flag: the missing ones count as locked.
  if (static_cast<int>(flags.size()) < totalUpgrades) flags.resize(totalUpgrades, false);
  return flags;
}

std::vector<bool> UpgradeHandler::GetUnlockedFishes() {
  unlocked = LoadFlags();
  unlocked[0] = true;
  PrefsX::SetBoolArray(GameEnums::charactersBought, unlocked);
  return unlocked;
}

}  // namespace BaseGame
