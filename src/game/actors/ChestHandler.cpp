/*
 * Runs the chest page as rounds of openings. InitChests resets the chests, keys and count;
 * OpenChest checks a tap and starts Opening, which shows the prize at once and pays it after a
 * delay. Between the two the amount sits in unpaid_, which OnDisable pays out if the page goes
 * first. A watched video starts another round through InitChests, while `views` carries on across
 * rounds.
 */
#include "game/actors/ChestHandler.h"

#include <string>

#include "base/AdManagerLink.h"
#include "base/GameEnums.h"
#include "base/StoreManager.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

void Show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->SetActive(on);
}

void ImageOn(Transform* chest, const char* child, bool on) {
  if (GameObject* c = chest->gameObject()->FindChild(child))
    if (auto* img = c->GetComponent<Image>()) img->setEnabled(on);
}

void SetText(Transform* chest, const char* child, const std::string& text) {
  if (GameObject* c = chest->gameObject()->FindChild(child))
    if (auto* t = c->GetComponent<Text>()) t->setText(text);
}

// No more taps, and the pulse stops.
void Settle(Transform* chest) {
  // The scale is set back by hand because the pulse may be stopped at any size.
  if (auto* b = chest->gameObject()->GetComponent<Button>()) b->setEnabled(false);
  chest->setLocalScale({1, 1, 1});
  Tween::Kill(chest->gameObject(), false);
}

}  // namespace

void ChestHandler::OnEnable() { InitChests(); }

// Leaving the page stops the opening routines; a prize already drawn is still paid.
void ChestHandler::OnDisable() {
  // One payment covers all outstanding prizes: with 200 and 300 still waiting, 500 is added.
  if (*unpaid_ > 0) StoreManager::AddCoins(*unpaid_, true);
  unpaid_ = 0;
}

Transform* ChestHandler::Chest(int i) const {
  return i >= 0 && i < static_cast<int>(chests.size()) ? chests[i].get() : nullptr;
}

// The integer range leaves out its upper end, hence the + 1: draws run from 10 to 49, giving 100
// to 490.
int ChestHandler::DrawPrize() { return Random::Range(kMinPrizeTens, kMaxPrizeTens + 1) * 10; }

void ChestHandler::InitChests() {
  Show(toHide, true);
  Show(backBtn, false);
  if (Text* t = rewardTxt.get()) t->setText("");
  // Rebuilt in child order, so a chest's index here equals its sibling index, which OpenChest
  // relies on.
  chests.clear();
  if (GameObject* grid = chestGrid.get())
    for (auto& c : grid->children()) chests.push_back(Ref<Transform>(c->transform()));
  chestsOpen = 0;
  for (auto& ref : chests) {
    Transform* c = ref.get();
    if (auto* b = c->gameObject()->GetComponent<Button>()) b->setEnabled(true);
    ImageOn(c, "coin icon", false);
    ImageOn(c, "Chest icon", true);
    ImageOn(c, "Chest selection", false);
    SetText(c, "prizeTxt", "");
    c->setLocalScale({1, 1, 1});
    // The old pulse is killed first so that repeated calls do not stack tweens on one chest. The
    // random duration keeps the chests from pulsing in step.
    Tween::Kill(c->gameObject(), false);
    Tween::Scale(c, 1.2f, Random::Range(1.0f, 1.2f)).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InBounce);
  }
  for (auto& k : keys)
    if (Image* img = k.get()) {
      // Keys used in the last round were shrunk to nothing, and a shrink may still be running, so
      // it is stopped before the size is restored.
      Tween::Kill(img->gameObject(), false);
      img->transform()->setLocalScale({1, 1, 1});
    }
}

// A chest that is not one of the page's, or a page with its keys used up, opens nothing.
void ChestHandler::OpenChest(Transform* chest) {
  if (!chest || chestsOpen >= kOpenings) return;
  // The sibling index alone proves nothing, as a transform elsewhere may have the same one; the
  // entry at that index must be this very chest.
  int index = chest->GetSiblingIndex();
  if (Chest(index) != chest) return;
  randChest = index;
  // Opening picks its key by chestsOpen, so it starts before the count goes up: the first opening
  // shrinks key 0, the third key 2.
  StartCoroutine(Opening());
  ++chestsOpen;
  Settle(chest);
  // On the last opening the chests left closed are settled too.
  if (chestsOpen >= kOpenings)
    for (auto& c : chests)
      if (Transform* t = c.get()) Settle(t);
}

void ChestHandler::OpenRandomChest() {
  if (Chest(randChest)) StartCoroutine(Opening());
}

Routine ChestHandler::Opening() {
  Show(toHide, false);
  // Any opening sets the saved key count to zero, not one key lower.
  PlayerPrefs::SetInt(GameEnums::keysCollected, 0);
  if (chestsOpen >= 0 && chestsOpen < static_cast<int>(keys.size()))
    if (Image* key = keys[chestsOpen].get()) Tween::Scale(key->transform(), 0.0f, 1).SetEase(Ease::InOutCubic);
  Transform* chest = Chest(randChest);
  int prize = DrawPrize();
  if (chest) {
    ImageOn(chest, "coin icon", true);
    ImageOn(chest, "Chest icon", false);
    ImageOn(chest, "Chest selection", true);
    SetText(chest, "prizeTxt", std::to_string(prize));
    if (GameObject* fx = effect.get()) {
      GameObject* copy = Instantiate(fx, chest->gameObject());
      copy->SetActive(true);
      copy->transform()->setLocalPosition({1, 1, 1});
      if (auto* ps = copy->GetComponent<ParticleSystem>()) {
        ps->Play();
        // A burst that has played out goes; the page may be opened many times.
        if (!ps->main.looping) Destroy(copy, ps->main.startDelay + ps->main.duration + ps->main.startLifetime);
      }
    }
  }
  if (Text* t = rewardTxt.get()) t->setText(std::to_string(prize));
  CollectCoinAnimation();
  // Recorded before the wait, so that OnDisable can pay the prize if the page closes meanwhile.
  unpaid_ = *unpaid_ + prize;
  co_await WaitForSeconds(kPayDelay);
  // Overlapping openings each take off their own share: with 200 and 300 pending, unpaid_ goes
  // 500, 300, 0. The test keeps a prize from being paid again once the total has been cleared.
  if (*unpaid_ >= prize) {
    unpaid_ = *unpaid_ - prize;
    StoreManager::AddCoins(prize, true);
  }
  if (chestsOpen >= kOpenings && views < kMaxViews) Show(watchVideoForKeys, true);
  Show(backBtn, true);
  co_await WaitForSeconds(1);
}

// Ten coins fly from the chest to the target. Each waits 0.5 to 0.9 seconds and flies for one, so
// the last lands by 1.9, just before the payment at kPayDelay.
void ChestHandler::CollectCoinAnimation() {
  GameObject* tpl = coinRef.get();
  GameObject* target = destinatioPoint.get();
  Transform* chest = Chest(randChest);
  if (!tpl || !target || !chest) return;
  Vector3 from = chest->position();
  Vector3 to = target->transform()->position();
  bool withSound = PlayerPrefs::GetInt("soundsIsOn", 1) == 1;
  for (int k = 0; k < 10; ++k) {
    GameObject* coin = Instantiate(tpl, tpl->parent());
    coin->SetActive(true);
    Vector3 r = Random::insideUnitSphere();
    coin->transform()->setPosition(from + Vector3{5 * r.x, 5 * r.y, from.z - 10});
    Tween::Scale(coin->transform(), Vector3::zero(), Random::Range(0.25f, 0.6f)).From();
    Tween::Move(coin->transform(), to, 1).SetDelay(Random::Range(0.4f, 0.8f) + 0.1f).SetEase(Ease::InBack);
    if (auto* img = coin->GetComponent<Image>()) Tween::Fade(img, 0, 1).SetDelay(1);
    // Outlasts the fade, which ends at 2 seconds, and the start of the last sound at 1.2 + 0.12 *
    // 9 = 2.28.
    Destroy(coin, 2.5f);
    if (withSound)
      if (auto* a = coin->GetComponent<AudioSource>()) a->PlayDelayed(1.2f + 0.12f * k);
  }
}

// Without the app manager there is no video to watch, and nothing changes.
void ChestHandler::WatchVideoToGetKeys() {
  AdManagerLink* ad = AdManagerLink::Get();
  if (!ad) return;
  // The callback may come after the page is destroyed, so it holds a Ref and checks it instead of
  // using `this`.
  Ref<ChestHandler> self(this);
  ad->ShowRewardVideoWithCallback([self](bool rewarded) {
    ChestHandler* h = self.get();
    if (!rewarded || !h) return;
    Show(h->watchVideoForKeys, false);
    h->InitChests();
    // InitChests leaves `views` alone, so the count reaches kMaxViews after three rewarded videos
    // and Opening stops offering them.
    ++h->views;
  });
}

// Back to the complete page the chest button left: the level's score and coins were drawn
// and paid when it first came up, and are not again.
void ChestHandler::ShowLC() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !gameObject()->activeSelf()) return;
  // Hiding the page comes first, so OnDisable settles unpaid prizes before the complete page
  // returns.
  gameObject()->SetActive(false);
  gm->ShowLevelCompleteAgain();
}

// The chest list and the counters are left out: they are run-time state, and InitChests rebuilds
// the list from chestGrid.
void ChestHandler::Reflect(Fields<ChestHandler>& f) {
  f("chestGrid", &ChestHandler::chestGrid)("toHide", &ChestHandler::toHide)(
      "watchVideoForKeys", &ChestHandler::watchVideoForKeys)("backBtn", &ChestHandler::backBtn)(
      "keys", &ChestHandler::keys)("rewardTxt", &ChestHandler::rewardTxt)("effect", &ChestHandler::effect)(
      "coinRef", &ChestHandler::coinRef)("destinatioPoint", &ChestHandler::destinatioPoint);
}

void ChestHandler::Actions(engine::Actions<ChestHandler>& a) {
  a("OpenChest", &ChestHandler::OpenChest)("OpenRandomChest", &ChestHandler::OpenRandomChest)(
      "WatchVideoToGetKeys", &ChestHandler::WatchVideoToGetKeys)("ShowLC", &ChestHandler::ShowLC)(
      "InitChests", &ChestHandler::InitChests);
}
