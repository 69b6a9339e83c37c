// The fish holder: switches the chosen fish of the collection on and hands it to the level
// controller; on the fish-unlocked page it shows the newest fish earned, on the failed page
// the fish in play, sad.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class FishesHandler : public engine::Component {
 public:
  // One object per fish of the collection, in collection order.
  std::vector<engine::Ref<engine::GameObject>> fishes;
  // The fish to play with; written by the fish collection.
  static inline int selectedFish = 0;
  static void ResetStatics() { selectedFish = 0; }
  // A collection area that travels with a fish that moves under physics.
  engine::Ref<engine::GameObject> waterTrigger;
  bool isInagame = true;
  bool fishUnlockPage = false;
  // On a page (with isInagame off): shows the fish in play in its sad mood.
  bool sadOnPage = false;
  bool isFishDynamic = false;

  FishesHandler() = default;
  FishesHandler(const FishesHandler& o);

  void OnEnable() override;
  void SetupFish();

  static void Reflect(engine::Fields<FishesHandler>& f);

 private:
  bool enabledBefore_ = false;
};
