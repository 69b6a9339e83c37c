// The key chest page: each key opens one chest of the player's choice and pays its random
// coin prize into the wallet two seconds later. After three openings a rewarded video
// gives three more, up to three times while the game scene stays loaded.
//
// Each chest under `chestGrid` has a Button and the children "coin icon" (image), "Chest
// icon" (image), "Chest selection" (image) and "prizeTxt" (text).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ChestHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> chestGrid;
  engine::Ref<engine::GameObject> toHide;  // shown until a chest is opened
  engine::Ref<engine::GameObject> watchVideoForKeys;
  engine::Ref<engine::GameObject> backBtn;
  std::vector<engine::Ref<engine::Transform>> chests;  // the children of chestGrid
  std::vector<engine::Ref<engine::Image>> keys;        // key k goes with the (k+1)-th opening
  engine::Ref<engine::Text> rewardTxt;
  engine::Ref<engine::GameObject> effect;
  int chestsOpen = 0;
  int randChest = 0;
  int views = 0;
  engine::Ref<engine::GameObject> coinRef;
  engine::Ref<engine::GameObject> destinatioPoint;

  // Openings per key set, and videos that give another set.
  static constexpr int kOpenings = 3;
  static constexpr int kMaxViews = 3;
  // Prizes are this many tens: 100 to 490 coins.
  static constexpr int kMinPrizeTens = 10;
  static constexpr int kMaxPrizeTens = 49;
  static constexpr float kPayDelay = 2;

  ChestHandler() = default;
  // Copies carry the designer's references; the counts start fresh.
  ChestHandler(const ChestHandler& o)
      : Component(o),
        chestGrid(o.chestGrid),
        toHide(o.toHide),
        watchVideoForKeys(o.watchVideoForKeys),
        backBtn(o.backBtn),
        keys(o.keys),
        rewardTxt(o.rewardTxt),
        effect(o.effect),
        coinRef(o.coinRef),
        destinatioPoint(o.destinatioPoint) {}

  void OnEnable() override;
  void OnDisable() override;

  void InitChests();
  void OpenChest(engine::Transform* chest);
  void OpenRandomChest();
  void WatchVideoToGetKeys();
  // CONTINUE: the page goes and the complete page it was opened from comes back.
  void ShowLC();
  void CollectCoinAnimation();

  // A prize: a multiple of ten from 100 to 490.
  static int DrawPrize();

  static void Reflect(engine::Fields<ChestHandler>& f);
  static void Actions(engine::Actions<ChestHandler>& a);

 private:
  engine::Routine Opening();
  engine::Transform* Chest(int i) const;
  // Prizes drawn but not yet paid.
  engine::Transient<int> unpaid_;
};
