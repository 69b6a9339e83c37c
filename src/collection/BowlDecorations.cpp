/*
 * Shows or hides each decoration by its unlock state on enable; ids and items pair by index, and
 * extras are skipped.
 */
#include "collection/BowlDecorations.h"

#include "collection/WatchToUnlockPopUp.h"
#include "engine/core/GameObject.h"

void BowlDecorations::OnEnable() {
  for (size_t i = 0; i < items.size() && i < ids.size(); ++i)
    if (engine::GameObject* g = items[i].get()) g->SetActive(WatchToUnlockPopUp::IsItemUnlocked(ids[i]));
}
