/*
 * Raises the tutorial overlay that belongs to the level being played, unless its saved flag says
 * it was seen. ShowHelps clears every overlay before choosing one; FinishHelp saves the flag and
 * hides it.
 */
#include "game/levels/HelpHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsX.h"
#include "game/levels/LevelSelectionHandler.h"

using namespace engine;

int HelpHandler::HintForLevel(int level) const {
  for (size_t i = 0; i < hintLevels.size(); ++i)
    if (hintLevels[i] == level) return static_cast<int>(i);
  return -1;
}

void HelpHandler::ShowHelps() {
  for (auto& h : helps)
    if (GameObject* g = h.get()) g->SetActive(false);
  int i = HintForLevel(BaseGame::LevelSelectionHandler::currentLevel);
  if (i < 0 || i >= static_cast<int>(helps.size()) || !helps[i]) return;
  if (!PrefsX::GetBool(SeenKey(i), false)) helps[i]->SetActive(true);
}

void HelpHandler::FinishHelp() {
  for (size_t i = 0; i < helps.size(); ++i) {
    GameObject* g = helps[i].get();
    // Only an overlay that is up gets its flag, so hints of other levels stay unseen.
    if (!g || !g->activeSelf()) continue;
    PrefsX::SetBool(SeenKey(static_cast<int>(i)), true);
    g->SetActive(false);
  }
}
