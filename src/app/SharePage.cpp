/*
 * Opens the share pop-up and, on a click, leaves the sharing to the app manager, whose answer
 * decides whether coins follow. The pop-up closes after the click either way.
 */
#include "app/SharePage.h"

#include "app/AdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

void SharePage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void SharePage::OnDestroy() {
  // Left alone when another page has already recorded itself.
  if (instance.get() == this) instance.reset();
}

void SharePage::Open() {
  Log::Debug("share pop-up opened");
  gameObject()->SetActive(true);
  AdManager* am = AdManager::instance.get();
  // Without a configured description the label keeps its text.
  if (am && !am->ShareDesc.empty())
    if (Text* t = Desc.get()) t->setText(am->ShareDesc);
  PopUpMotion::SlideIn(PopUp.get(), 0, 1000);
  PopUpMotion::PopIn(CloseBtn.get(), 2.5f);
}

void SharePage::ShareClick() {
  PlayerPrefs::SetString(kSharedKey, "true");
  // FacebookShare is given 0 so that it adds no coins itself; the reward is added here. With
  // ShareCoins at 50, passing 50 there as well would pay 100.
  AdManager* am = AdManager::instance.get();
  // A failed share (no share plug-in) ends here, before any coins are paid.
  if (am && am->FacebookShare(0) && am->ShareCoins > 0)
    am->AddCoinsWithDelay(2.0f, am->ShareCoins, AdManager::RewardDescType::Sharing);
  Close();
}

void SharePage::Close() { gameObject()->SetActive(false); }

void SharePage::Reflect(Fields<SharePage>& f) {
  f("PopUp", &SharePage::PopUp)("CloseBtn", &SharePage::CloseBtn)("Desc", &SharePage::Desc);
}

void SharePage::Actions(engine::Actions<SharePage>& a) {
  a("Open", &SharePage::Open)("ShareClick", &SharePage::ShareClick)("Close", &SharePage::Close);
}
