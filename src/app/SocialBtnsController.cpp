/*
 * Offers one social network at a time, skipping those the player has already used. The place in
 * the list is kept in the preferences under kTypeKey, and whether a network is used comes from its
 * own key, which the app manager sets when the page is opened. Open fills in the coin labels and
 * calls ShowNext; a click pays through the manager and calls ShowNext again.
 */
#include "app/SocialBtnsController.h"

#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// A key never saved reads as "false", so the network counts as unused; any other text counts as
// used.
bool Used(int network) { return PlayerPrefs::GetString(SocialBtnsController::UsedKey(network), "false") != "false"; }
}  // namespace

const char* SocialBtnsController::UsedKey(int network) {
  // The order must match the buttons in ButtonAt, as one number picks from both lists.
  static const char* keys[kNetworks] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
  // A number out of range gets the first key here, while ButtonAt gives null for it.
  return network >= 0 && network < kNetworks ? keys[network] : keys[0];
}

void SocialBtnsController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

GameObject* SocialBtnsController::ButtonAt(int network) const {
  const Ref<GameObject>* buttons[kNetworks] = {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
  return network >= 0 && network < kNetworks ? buttons[network]->get() : nullptr;
}

void SocialBtnsController::Open() {
  gameObject()->SetActive(true);
  auto label = [](const Ref<Text>& t, int coins) {
    if (Text* x = t.get()) x->setText(std::to_string(coins));
  };
  label(FBCoinsTxt, FBRewardCoins);
  label(YoutubeCoinsTxt, YoutubeRewardCoins);
  label(TwitterCoinsTxt, TwitterRewardCoins);
  label(InstagramCoinsTxt, InstagramRewardCoins);
  BtnType = PlayerPrefs::GetInt(kTypeKey, 0);
  ShowNext();
}

void SocialBtnsController::ShowNext() {
  // All buttons go off first, so at most one is showing afterwards.
  for (int n = 0; n < kNetworks; ++n)
    if (GameObject* b = ButtonAt(n)) b->SetActive(false);
  IsFoundPossibility = false;
  bool anyLeft = false;
  for (int n = 0; n < kNetworks; ++n) anyLeft = anyLeft || !Used(n);
  // With every network used, no button shows, IsFoundPossibility stays false and the saved
  // position is not touched.
  if (!anyLeft) return;
  // A saved position that is not a network (a damaged value, or the spent 4) starts again
  // at the first; each pass moves one position on, so a network not yet used is found
  // within one turn of the list.
  for (int pass = 0; pass <= kNetworks; ++pass) {
    BtnType = PlayerPrefs::GetInt(kTypeKey, 0);
    if (BtnType < 0 || BtnType >= kNetworks) {
      // Any value out of range ends up at 0: -2 by the first test, and 4 because 5 is above 3.
      // This uses up one pass, which is why the loop has one more than there are networks. With 4
      // saved and only Instagram unused, pass one sets 0, the next three skip 0 to 2, and the
      // fifth shows 3.
      BtnType = BtnType < 0 ? 0 : BtnType + 1 > kNetworks - 1 ? 0 : BtnType + 1;
      PlayerPrefs::SetInt(kTypeKey, BtnType);
      continue;
    }
    if (!Used(BtnType)) {
      if (GameObject* b = ButtonAt(BtnType)) b->SetActive(true);
      IsFoundPossibility = true;
      // Saved one past the network shown, so the next call offers a different one if it can. After
      // Instagram, at 3, this saves 4, which the range check above brings back to 0.
      PlayerPrefs::SetInt(kTypeKey, BtnType + 1);
      return;
    }
    // A used network is stepped over, with 3 wrapping to 0.
    PlayerPrefs::SetInt(kTypeKey, BtnType + 1 > kNetworks - 1 ? 0 : BtnType + 1);
  }
}

void SocialBtnsController::Close() { gameObject()->SetActive(false); }

void SocialBtnsController::FacebookBtnClick() {
  // FBLike saves Facebook's used key before it returns, so ShowNext must come after it to pass
  // Facebook over. Without a manager nothing is marked or paid, yet the turn still moves on. The
  // other three clicks work the same way.
  if (AdManager* am = AdManager::instance.get()) am->FBLike(FBRewardCoins);
  ShowNext();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager* am = AdManager::instance.get()) am->YoutubeSubscribe(YoutubeRewardCoins);
  ShowNext();
}

void SocialBtnsController::TwitterBtnClick() {
  if (AdManager* am = AdManager::instance.get()) am->TwitterFollow(TwitterRewardCoins);
  ShowNext();
}

void SocialBtnsController::InstagramBtnClick() {
  if (AdManager* am = AdManager::instance.get()) am->InstagramFollow(InstagramRewardCoins);
  ShowNext();
}

void SocialBtnsController::Reflect(Fields<SocialBtnsController>& f) {
  f("FacebookBtn", &SocialBtnsController::FacebookBtn)("YoutubeBtn", &SocialBtnsController::YoutubeBtn)(
      "TwitterBtn", &SocialBtnsController::TwitterBtn)("InstagramBtn", &SocialBtnsController::InstagramBtn)(
      "FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)(
      "TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)("InstagramCoinsTxt",
                                                                 &SocialBtnsController::InstagramCoinsTxt)(
      "FBRewardCoins", &SocialBtnsController::FBRewardCoins)("YoutubeRewardCoins",
                                                             &SocialBtnsController::YoutubeRewardCoins)(
      "TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)("InstagramRewardCoins",
                                                                       &SocialBtnsController::InstagramRewardCoins);
}

void SocialBtnsController::Actions(engine::Actions<SocialBtnsController>& a) {
  a("Open", &SocialBtnsController::Open)("Close", &SocialBtnsController::Close)(
      "FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)("YoutubeBtnClick",
                                                                   &SocialBtnsController::YoutubeBtnClick)(
      "TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)("InstagramBtnClick",
                                                                 &SocialBtnsController::InstagramBtnClick);
}
