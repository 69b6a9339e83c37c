/*
 * Runs the fish page, where a fish is picked, bought with coins or unlocked by a video. The pick
 * lives in selectUpgrade: tapping an item or stepping changes it, and ShowPicked redraws preview,
 * lock, price and view from it. Ownership is a saved flag array mirrored in unlocked; buying and
 * earned videos both end in Unlock, which saves the flag and puts the fish into play. Awake must
 * load the flags and keep the fish pictures before OnEnable swaps in lock pictures. Videos finish
 * later, so their callbacks hold a Ref and do nothing if the page is gone.
 */
#include "collection/UpgradeHandler.h"

#include <algorithm>
#include <cmath>

#include "base/AdManagerLink.h"
#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsX.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/FishesHandler.h"
#include "game/levels/GameManager.h"
#include "game/levels/GamePages.h"

namespace BaseGame {

using namespace engine;

namespace {

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

int FishesAvailable() { return PlayerPrefs::GetInt(GameEnums::fishesAvailable, 0); }

GameObject* VideoButtonOf(GameObject* item) { return item ? item->FindChild("VideoBtn") : nullptr; }

void MakeHappy(GameObject* preview) {
  if (Animator* a = preview ? preview->GetComponent<Animator>() : nullptr) a->SetBool("Happy", true);
}

}  // namespace

// ---- Saved flags ----

std::vector<bool> UpgradeHandler::LoadFlags() {
  std::vector<bool> flags = PrefsX::GetBoolArray(GameEnums::charactersBought, false, totalUpgrades);
  // An unreadable value, or one written for fewer fish, must not leave a fish without a
  // flag: the missing ones count as locked.
  if (static_cast<int>(flags.size()) < totalUpgrades) flags.resize(totalUpgrades, false);
  return flags;
}

// Fish 0 is forced to owned and the array is written back, so later plain LoadFlags calls, such as
// the one in OnEnable, find it owned too.
std::vector<bool> UpgradeHandler::GetUnlockedFishes() {
  unlocked = LoadFlags();
  unlocked[0] = true;
  PrefsX::SetBoolArray(GameEnums::charactersBought, unlocked);
  return unlocked;
}

bool UpgradeHandler::Owned(int k) { return k >= 0 && k < static_cast<int>(unlocked.size()) && unlocked[k]; }

bool UpgradeHandler::CanPick(int k) const {
  if (k < 0 || k >= totalUpgrades) return false;
  // With FishesAvailable() at 2, fish 0, 1 and 2 can be picked; fish 3 needs to be owned or to
  // have a video button.
  return Owned(k) || k <= FishesAvailable() || VideoButtonOf(Item(k));
}

void UpgradeHandler::PutIntoPlay(int k) {
  FishesHandler::selectedFish = k;
  if (GameManager* gm = GameManager::Instance.get())
    if (FishesHandler* holder = gm->currentFHandler.get()) holder->SetupFish();
}

// ---- Items ----

GameObject* UpgradeHandler::Item(int k) const {
  return k >= 0 && k < static_cast<int>(upgrades.size()) ? upgrades[k].get() : nullptr;
}

Image* UpgradeHandler::ItemImage(int k) const {
  GameObject* fish = Item(k) ? Item(k)->FindChild("Fish") : nullptr;
  return fish ? fish->GetComponent<Image>() : nullptr;
}

void UpgradeHandler::SetItemLabel(int k, const std::string& text) {
  GameObject* price = Item(k) ? Item(k)->FindChild("FishPrice") : nullptr;
  if (Text* t = price ? price->GetComponent<Text>() : nullptr) t->setText(text);
}

// Must run while the items still show their own pictures, or the lock picture would be kept as a
// fish's own. An item without an image adds an empty sprite to keep indexes in step with upgrades.
void UpgradeHandler::CaptureImages() {
  fishImages.clear();
  for (size_t k = 0; k < upgrades.size(); ++k) {
    Image* img = ItemImage(static_cast<int>(k));
    fishImages.push_back(img ? img->sprite() : Sprite());
  }
}

// ---- Lifecycle ----

void UpgradeHandler::Awake() {
  Instance = this;
  GetUnlockedFishes();
  selectUpgrade = 0;
  for (int k = 0; k < static_cast<int>(upgrades.size()); ++k) {
    int price = k < static_cast<int>(prices.size()) ? prices[k] : 0;
    SetItemLabel(k, std::to_string(price));
    if (Owned(k)) {
      SetItemLabel(k, "Select");
      if (GameObject* v = VideoButtonOf(Item(k))) v->SetActive(false);
    }
  }
  SetItemLabel(0, "Select");
  CaptureImages();
}

void UpgradeHandler::Start() {
  if (Transform* p = fishPreview.get())
    for (int i = 0; i < p->childCount(); ++i)
      if (Animator* a = p->GetChild(i)->gameObject()->GetComponent<Animator>()) {
        a->SetBool("Happy", true);
        a->SetBool("Sad", false);
      }
}

void UpgradeHandler::OnEnable() {
  GameManager::isPause = true;
  unlocked = LoadFlags();
  if (fishImages.empty()) CaptureImages();
  int reached = FishesAvailable();
  for (int k = 0; k < static_cast<int>(upgrades.size()); ++k) {
    Image* img = ItemImage(k);
    if (!img) continue;
    // The same rule as CanPick: with reached at 1, an unowned fish 3 without a video button shows
    // lockFish.
    bool real = k <= reached || Owned(k) || VideoButtonOf(Item(k));
    if (real && k < static_cast<int>(fishImages.size()))
      img->setSprite(fishImages[k]);
    else
      img->setSprite(lockFish);
  }
  // The stage after the flags: a fish bought or reached since the page was last up shows
  // as it is now.
  ShowPicked();
}

void UpgradeHandler::OnDisable() { GameManager::isPause = false; }

void UpgradeHandler::OnDestroy() {
  // Another page may have taken Instance since; only the page it still points to clears it.
  if (Instance.get() == this) Instance.reset();
}

void UpgradeHandler::Update() {
  // Worked out afresh on each update, so code that moves the pick need not touch the buttons; the
  // ends, 0 and totalUpgrades - 1, switch one off.
  if (Button* b = prevBtn.get()) b->setInteractable(selectUpgrade > 0);
  if (Button* b = nxtBtn.get()) b->setInteractable(selectUpgrade < totalUpgrades - 1);
}

// ---- Picking ----

void UpgradeHandler::ShowPicked() {
  int k = selectUpgrade;
  bool pickable = CanPick(k);
  if (Transform* p = fishPreview.get())
    for (int i = 0; i < p->childCount(); ++i) {
      GameObject* child = p->GetChild(i)->gameObject();
      // For a fish out of reach the test fails for every child, which leaves the stage empty under
      // previewLock.
      child->SetActive(pickable && i == k);
      if (pickable && i == k) MakeHappy(child);
    }
  Show(previewLock, !pickable);
  Show(selectBtn, Owned(k));
  if (Text* t = fishBuyPriceTxt.get())
    if (k >= 0 && k < static_cast<int>(prices.size())) t->setText(std::to_string(prices[k]));
  PanView();
}

void UpgradeHandler::PanView() {
  Transform* view = upgradeCamera.get();
  if (!view) return;
  Tween::Kill(view, false);  // a quick second step replaces the first
  // The target is worked out from the pick, not from where the view stands, so cutting a move
  // short adds no drift: fish 2 ends at -2 * kPanStep.
  Tween::LocalMove(view, {-kPanStep * static_cast<float>(selectUpgrade), 0, 0}, kPanSeconds);
}

void UpgradeHandler::SelectFish(Transform* tr) {
  if (!tr) return;
  int k = tr->GetSiblingIndex();
  if (Item(k) != tr->gameObject()) return;  // not one of the page's fish items
  GameObject* video = VideoButtonOf(tr->gameObject());
  if (!video && k > FishesAvailable() && !Owned(k)) return;  // out of reach
  selectUpgrade = k;
  ShowPicked();
  // Awake and Unlock hide the button of an owned fish, so a showing one means there is still a
  // video to watch for it.
  if (video && video->activeSelf()) {
    WatchToUnlock(selectUpgrade);
    if (Image* img = ItemImage(k); img && k < static_cast<int>(fishImages.size())) img->setSprite(fishImages[k]);
  }
}

void UpgradeHandler::Next() {
  selectUpgrade = std::min(selectUpgrade + 1, totalUpgrades - 1);
  ShowPicked();
}

void UpgradeHandler::Prev() {
  selectUpgrade = std::max(selectUpgrade - 1, 0);
  ShowPicked();
}

// ---- Buying and unlocking ----

void UpgradeHandler::CloseSelection() {
  if (GamePages* ui = GamePages::Get()) ui->CloseFishSelection();
}

// The argument is ignored; the fish bought is the current pick. An owned fish is just put into
// play, and a fish with a video button can also be bought with coins, as CanPick accepts it.
void UpgradeHandler::BuyChar(int) {
  if (IsInvoking("CloseSelection")) return;  // bought; the page is about to close
  int s = selectUpgrade;
  if (Owned(s)) {
    PutIntoPlay(s);
    CloseSelection();
    return;
  }
  // Fish 0 is never charged for, even if its flag is not set.
  if (s == 0) {
    CloseSelection();
    return;
  }
  // Previous and next can step onto a fish that play has not reached yet; it is shown
  // locked and cannot be bought.
  if (!CanPick(s) || s >= static_cast<int>(prices.size())) return;
  int price = prices[s];
  // Having exactly the price is enough: 500 coins buy a fish at 500, 499 do not. GetCoins also
  // refreshes the cached balance that DeductCoins subtracts from.
  if (StoreManager::GetCoins() < price) {
    NotEnoughCoins();
    return;
  }
  StoreManager::DeductCoins(price);
  StartCoroutine(Unlock(s, 0));
  Invoke("CloseSelection", kCloseAfterBuy, [] { CloseSelection(); });
}

void UpgradeHandler::NotEnoughCoins() {
  if (GameObject* note = notEnoughCoins.get()) {
    note->SetActive(true);
    // Without this, the timer of an earlier press would hide the note too soon.
    CancelInvoke("HideNotEnoughCoins");
    Ref<GameObject> n(note);
    Invoke("HideNotEnoughCoins", kShortMessageSeconds, [n] {
      if (GameObject* g = n.get()) g->SetActive(false);
    });
  }
  // The price button shakes side to side and settles where it was.
  Text* price = fishBuyPriceTxt.get();
  GameObject* btn = price ? price->gameObject()->parent() : nullptr;
  if (!btn) return;
  Transform* t = btn->transform();
  // In mid-shake the button stands off its place, so its x is taken as the rest position only when
  // no shake is running.
  if (!shaking_) shakeRestX_ = t->localPosition().x;
  Tween::Kill(t, false);
  shaking_ = true;
  Ref<UpgradeHandler> self(this);
  float rest = shakeRestX_;
  Tween::To(
      btn, [] { return 0.0f; },
      [t, rest](float k) {
        Vector3 p = t->localPosition();
        // Three full sine swings that die away: at k = 1/12 the offset is 24 * 1 * 11/12 = 22, at
        // k = 1 it is 0, so the button ends at rest.
        t->setLocalPosition({rest + 24 * std::sin(k * 6 * Mathf::PI) * (1 - k), p.y, p.z});
      },
      1, 0.4f)
      .SetEase(Ease::Linear)
      .OnComplete([self] {
        if (UpgradeHandler* h = self.get()) h->shaking_ = false;
      });
}

Routine UpgradeHandler::Unlock(int i, float delay) {
  co_await WaitForSeconds(delay);
  if (i < 0 || i >= totalUpgrades) co_return;
  // Read again after the wait, so that flags saved meanwhile are kept when the array is written
  // back.
  std::vector<bool> flags = LoadFlags();
  flags[i] = true;
  PrefsX::SetBoolArray(GameEnums::charactersBought, flags);
  unlocked = flags;
  PlayUnlockEffect();
  // The fish just unlocked goes into play: the page's pick could have moved on while its
  // video played, and a fish not owned must not swim.
  PutIntoPlay(i);
  // Follows the pick, not i: if fish 3 is unlocked while fish 4 is picked, the button shows only
  // if 4 is owned.
  Show(selectBtn, Owned(selectUpgrade));
  SetItemLabel(i, "Select");
  if (GameObject* v = VideoButtonOf(Item(i))) v->SetActive(false);
  if (Image* img = ItemImage(i); img && i < static_cast<int>(fishImages.size())) img->setSprite(fishImages[i]);
}

void UpgradeHandler::PlayUnlockEffect() {
  ParticleSystem* ps = unlockEffect.get();
  if (!ps) return;
  GameObject* fx = ps->gameObject();
  fx->SetActive(false);  // a second unlock restarts the burst
  fx->SetActive(true);
  ps->Play();
  CancelInvoke("HideUnlockEffect");
  Ref<GameObject> ref(fx);
  Invoke("HideUnlockEffect", kEffectSeconds, [ref] {
    if (GameObject* g = ref.get()) g->SetActive(false);
  });
}

void UpgradeHandler::WatchToUnlock(int i) {
  AdManagerLink* am = AdManagerLink::Get();
  if (!am || i < 0 || i >= totalUpgrades) return;
  Ref<UpgradeHandler> self(this);
  // i is captured by value, so the video unlocks the fish it was started for even if the pick
  // moves on. An unearned video changes nothing.
  am->ShowRewardVideoWithCallback([self, i](bool rewarded) {
    if (UpgradeHandler* h = self.get(); h && rewarded) h->StartCoroutine(h->Unlock(i, 0));
  });
}

// ---- Coins for videos ----

void UpgradeHandler::WatchToAddCoins(Button* btn) {
  AdManagerLink* am = AdManagerLink::Get();
  if (!am) return;
  Ref<UpgradeHandler> self(this);
  Ref<Button> button(btn);
  am->ShowRewardVideoWithCallback([self, button](bool rewarded) {
    UpgradeHandler* h = self.get();
    if (!h || !rewarded) return;
    h->FlyCoins();
    h->StartCoroutine(h->PayReward());
    // PayReward raises reward only after its delay, so this still sees the amount just earned;
    // once that is kMaxReward the button goes off.
    if (h->reward >= kMaxReward)
      if (Button* b = button.get()) b->setInteractable(false);
  });
}

Routine UpgradeHandler::PayReward() {
  co_await WaitForSeconds(kPayDelay);
  // Pays first, raises after: if reward were 100 and kRewardStep 50, this video would pay 100 and
  // the text would then offer 150. From kMaxReward on, the offer stays put.
  StoreManager::AddCoins(reward, true);
  if (reward < kMaxReward) {
    reward += kRewardStep;
    if (Text* t = videoRewardCoinsTxt.get()) t->setText(std::to_string(reward));
  }
}

// Only for show: the balance is changed by PayReward.
void UpgradeHandler::FlyCoins() {
  GameObject* tpl = coinRef.get();
  GameObject* target = destinatioPoint.get();
  if (!tpl || !target) return;
  Vector3 from = tpl->transform()->position();
  Vector3 to = target->transform()->position();
  for (int k = 0; k < 10; ++k) {
    GameObject* coin = Instantiate(tpl, tpl->parent());
    coin->SetActive(true);
    Vector3 r = Random::insideUnitSphere() * 5;
    coin->transform()->setPosition({from.x + r.x, from.y + r.y, from.z});
    Tween::Scale(coin->transform(), Vector3::zero(), Random::Range(0.25f, 0.6f)).From();
    Tween::Move(coin->transform(), to, 1).SetDelay(Random::Range(0.4f, 0.8f) + 0.1f).SetEase(Ease::InBack);
    if (Image* img = coin->GetComponent<Image>()) Tween::Fade(img, 0, 1).SetDelay(1);
    // Late enough for the slowest coin: a delay of at most 0.9 plus a 1 second move ends at 1.9,
    // and the fade ends at 2.
    Destroy(coin, 2.5f);
  }
}

// ---- Other buttons ----

void UpgradeHandler::UnlockRandom() {
  Transform* p = fishPreview.get();
  if (!p || p->childCount() == 0) return;
  int k = Random::Range(0, p->childCount());
  FishesHandler::selectedFish = k;
  for (int i = 0; i < p->childCount(); ++i) p->GetChild(i)->gameObject()->SetActive(i == k);
  MakeHappy(p->GetChild(k)->gameObject());
  if (GameManager* gm = GameManager::Instance.get())
    if (FishesHandler* holder = gm->currentFHandler.get()) holder->SetupFish();
}

// Only fades blackScreen to full in 0.1 seconds; the page itself is closed by CloseSelection.
void UpgradeHandler::CloseMe() {
  if (Image* img = blackScreen.get()) Tween::Fade(img, 1, 0.1f);
}

void UpgradeHandler::BackFromUpgrade() {
  if (GamePages* ui = GamePages::Get()) ui->ShowPage(4, 0);
}

// ---- Scene files ----

void UpgradeHandler::Reflect(Fields<UpgradeHandler>& f) {
  f("upgrades", &UpgradeHandler::upgrades)("lockFish", &UpgradeHandler::lockFish)(
      "fishBuyPriceTxt", &UpgradeHandler::fishBuyPriceTxt)("selectBtn", &UpgradeHandler::selectBtn)(
      "prevBtn", &UpgradeHandler::prevBtn)("nxtBtn", &UpgradeHandler::nxtBtn)(
      "upgradeCamera", &UpgradeHandler::upgradeCamera)("fishPreview", &UpgradeHandler::fishPreview)(
      "unlockEffect", &UpgradeHandler::unlockEffect)("blackScreen", &UpgradeHandler::blackScreen)(
      "videoRewardCoinsTxt", &UpgradeHandler::videoRewardCoinsTxt)("coinRef", &UpgradeHandler::coinRef)(
      "destinatioPoint", &UpgradeHandler::destinatioPoint)("previewLock", &UpgradeHandler::previewLock)(
      "notEnoughCoins", &UpgradeHandler::notEnoughCoins);
}

void UpgradeHandler::Actions(engine::Actions<UpgradeHandler>& a) {
  a("SelectFish", &UpgradeHandler::SelectFish)("BuyChar", &UpgradeHandler::BuyChar)(
      "WatchToUnlock", &UpgradeHandler::WatchToUnlock)("WatchToAddCoins", &UpgradeHandler::WatchToAddCoins)(
      "Next", &UpgradeHandler::Next)("Prev", &UpgradeHandler::Prev)("UnlockRandom", &UpgradeHandler::UnlockRandom)(
      "CloseMe", &UpgradeHandler::CloseMe)("BackFromUpgrade", &UpgradeHandler::BackFromUpgrade);
}

}  // namespace BaseGame
