// The fish collection page (page 3 of the game scene) and the saved unlock flags of all fish.
//
// Each fish item under the page has the children "Fish" (an image with the fish's picture,
// or the lock picture while the fish is out of reach), "FishPrice" (a text: the price, or
// "Select" once owned) and, on fish that a rewarded video unlocks, "VideoBtn". An item's
// place among its siblings is its fish index.
//
// A fish is owned (flag set), reachable (index up to the saved "_fishesAvail"), a video
// fish (its item has a "VideoBtn"), or out of reach. Out-of-reach fish can be neither
// picked nor bought; play raises "_fishesAvail".
//
// The stage (preview, price label, select button) always shows the picked fish, however it
// was picked: by tapping its item or by stepping with previous and next. Buying acts on
// that fish only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace BaseGame {

class UpgradeHandler : public engine::Component {
 public:
  static inline engine::Ref<UpgradeHandler> Instance;
  static inline std::vector<bool> unlocked;
  static inline int selectUpgrade = 0;
  static inline int totalUpgrades = 9;
  static void ResetStatics() {
    Instance.reset();
    unlocked.clear();
    selectUpgrade = 0;
    totalUpgrades = 9;
  }

  // Scene references.
  std::vector<engine::Ref<engine::GameObject>> upgrades;  // the fish items, in fish order
  engine::Sprite lockFish;                                // shown on items out of reach
  engine::Ref<engine::Text> fishBuyPriceTxt;
  engine::Ref<engine::GameObject> selectBtn;  // visible only while the picked fish is owned
  engine::Ref<engine::Button> prevBtn, nxtBtn;
  engine::Ref<engine::Transform> upgradeCamera;  // the strip that pans kPanStep per fish
  engine::Ref<engine::Transform> fishPreview;    // one child per fish, each with "Happy"/"Sad"
  // Played on an unlock. Particles draw under the pages, so the effect's object carries the
  // visible burst and is switched on for kEffectSeconds.
  engine::Ref<engine::ParticleSystem> unlockEffect;
  engine::Ref<engine::Image> blackScreen;
  engine::Ref<engine::Text> videoRewardCoinsTxt;
  engine::Ref<engine::GameObject> coinRef;          // switched-off template of a flying coin
  engine::Ref<engine::GameObject> destinatioPoint;  // the coin counter
  // On the stage while the picked fish is out of reach (in place of its preview); optional.
  engine::Ref<engine::GameObject> previewLock;
  // Shown for kShortMessageSeconds when the wallet cannot pay for the picked fish; optional.
  engine::Ref<engine::GameObject> notEnoughCoins;

  // Filled by the component.
  std::vector<engine::Sprite> fishImages;  // each item's real picture, taken at creation
  std::vector<int> prices{0, 2000, 3000, 5000, 6000, 8000, 10000, 12000, 13000};
  int reward = 1000;  // what the next watch-for-coins video pays

  static constexpr float kPanStep = 700;
  static constexpr float kPanSeconds = 1;
  static constexpr int kMaxReward = 3000;
  static constexpr int kRewardStep = 1000;
  static constexpr float kPayDelay = 1.5f;
  static constexpr float kCloseAfterBuy = 0.5f;
  static constexpr float kEffectSeconds = 1.5f;
  static constexpr float kShortMessageSeconds = 1.5f;

  // Loads and repairs the flags, writes the item labels and takes the item pictures.
  void Awake() override;
  // Every preview fish looks happy.
  void Start() override;
  // Holds play while the page is up, and shows the current flags and reach on the items.
  void OnEnable() override;
  void OnDisable() override;
  // Previous and next are usable only while there is a fish that way.
  void Update() override;
  void OnDestroy() override;

  // A fish item's button, passing the item. A reachable or owned fish is picked; a video
  // fish is picked and, while still locked, its video starts; an out-of-reach fish, or an
  // object that is not one of the items, does nothing.
  void SelectFish(engine::Transform* tr);
  // The select (type 0) and price (type 1) buttons: an owned fish goes into play and the
  // page closes; a locked one is bought when the wallet holds its price (the page closes
  // half a second later); when the wallet is short, the price button shakes and the page
  // says why, and nothing else changes.
  void BuyChar(int type);
  // Unlocks fish `i` after a finished rewarded video. Without the app manager, nothing.
  void WatchToUnlock(int i);
  // Pays `reward` coins 1.5 s after a finished rewarded video: 1000, 2000, then 3000, after
  // which `btn` is disabled until the page is created again.
  void WatchToAddCoins(engine::Button* btn);
  // Step the picked fish and pan the strip; both stay within the collection.
  void Next();
  void Prev();
  // Puts a random fish into play, owned or not, and saves nothing.
  void UnlockRandom();
  // Fades the black screen in.
  void CloseMe();
  // The pause page.
  void BackFromUpgrade();
  // Records fish `i` as owned, plays the effect and puts the fish into play.
  engine::Routine Unlock(int i, float delay);

  // True when fish `k` can be picked: owned, reached by play, or a video fish.
  bool CanPick(int k) const;

  // The saved flags with fish 0 always owned (saved back), one flag per fish.
  static std::vector<bool> GetUnlockedFishes();
  // The saved flags as stored, at least one per fish: an unreadable value counts as none
  // saved, and fish missing from a short value count as locked.
  static std::vector<bool> LoadFlags();
  // Fish `k` swims in the levels from now on; the level being played changes at once.
  static void PutIntoPlay(int k);

  static void Reflect(engine::Fields<UpgradeHandler>& f);
  static void Actions(engine::Actions<UpgradeHandler>& a);

 private:
  static bool Owned(int k);
  engine::GameObject* Item(int k) const;
  engine::Image* ItemImage(int k) const;
  void SetItemLabel(int k, const std::string& text);
  void CaptureImages();
  // The stage shows fish `selectUpgrade`: its preview (or the lock), price and select button.
  void ShowPicked();
  void PanView();
  void PlayUnlockEffect();
  // The wallet is short: the price button shakes and the page says so.
  void NotEnoughCoins();
  void FlyCoins();
  engine::Routine PayReward();
  static void CloseSelection();
  bool shaking_ = false;
  float shakeRestX_ = 0;  // where the price button rests while it shakes
};

}  // namespace BaseGame
