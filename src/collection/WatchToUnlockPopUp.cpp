/*
 * Runs the video offer from opening to closing. Open shows either the offer or the congratulations
 * panel, as IsShowUnlockedPop says. For the offer it asks GetLockedUpgradeIndex for an item; a
 * finished video saves that item's flag, sets IsShowUnlockedPop and calls Open again.
 * SelectedUpgradeIndex carries the choice between these steps. It is a position in
 * UnlockUpgradeIndexs, not an item id, and the same position picks the object in AllUpgrades, so
 * both lists must keep the same order.
 */
#include "collection/WatchToUnlockPopUp.h"

#include "base/AdManagerLink.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Text.h"
#include "rewards/PopUpMotion.h"

using namespace engine;

bool WatchToUnlockPopUp::IsItemUnlocked(int id) { return PlayerPrefs::GetInt(ItemKey(id), 0) != 0; }

void WatchToUnlockPopUp::Awake() {
  instance = this;
  // Each new scene starts with the offer, and the object switches itself off until Open switches
  // it on.
  IsShowUnlockedPop = false;
  gameObject()->SetActive(false);
}

void WatchToUnlockPopUp::OnDestroy() {
  // A newer pop-up may already have taken over the static reference; only the current holder
  // clears it.
  if (instance.get() == this) instance.reset();
}

// An empty list counts as all unlocked, so Open then shows nothing.
bool WatchToUnlockPopUp::AllUnlocked() const {
  for (int id : UnlockUpgradeIndexs)
    if (!IsItemUnlocked(id)) return false;
  return true;
}

// Returns a position in the list, not an id. With ids {4, 7, 9}, saved position 1 and item 7
// unlocked, the search moves to 2, saves 2 and returns 2 if item 9 is locked. A saved position
// outside the list starts again at 0.
int WatchToUnlockPopUp::GetLockedUpgradeIndex() {
  int n = static_cast<int>(UnlockUpgradeIndexs.size());
  if (n == 0) return 0;
  int p = PlayerPrefs::GetInt(kPositionKey, 0);
  if (p < 0 || p >= n) p = 0;
  // At most one pass round the list: with every item unlocked it stops where it began.
  for (int step = 0; step < n && IsItemUnlocked(UnlockUpgradeIndexs[p]); ++step) {
    p = p + 1 >= n ? 0 : p + 1;
    PlayerPrefs::SetInt(kPositionKey, p);
  }
  return p;
}

void WatchToUnlockPopUp::SetPreviewCamera(bool on) {
  if (AdManagerLink* am = AdManagerLink::Get()) am->SetPreviewCamera(on);
}

void WatchToUnlockPopUp::ShowItem() {
  SetPreviewCamera(true);
  if (SelectedUpgradeIndex >= 0 && SelectedUpgradeIndex < static_cast<int>(AllUpgrades.size()))
    if (GameObject* g = AllUpgrades[SelectedUpgradeIndex].get()) g->SetActive(true);
}

void WatchToUnlockPopUp::Open() {
  // With everything unlocked the pop-up still opens after a video, or the last item would get no
  // congratulations.
  if (AllUnlocked() && !IsShowUnlockedPop) return;
  gameObject()->SetActive(true);
  Log::Debug(std::string("watch-to-unlock offer opened") + (IsShowUnlockedPop ? " (unlocked)" : ""));
  // Open also runs while the pop-up is already up, so the panel and item of the previous showing
  // are switched off first.
  for (GameObject* g : {WatchTounlockPop.get(), CongratulationsPop.get()})
    if (g) g->SetActive(false);
  for (auto& u : AllUpgrades)
    if (GameObject* g = u.get()) g->SetActive(false);
  // This branch keeps the selection made by the offer; a new search would skip the item that was
  // just unlocked.
  if (IsShowUnlockedPop) {
    PlayerPrefs::SetInt(kShownKey, 1);
    if (GameObject* g = CongratulationsPop.get()) g->SetActive(true);
    ShowItem();
  } else {
    if (GameObject* g = WatchTounlockPop.get()) g->SetActive(true);
    SelectedUpgradeIndex = GetLockedUpgradeIndex();
    ShowItem();
    PopUpMotion::PopIn(NoThanksBtn.get(), 0.5f);
  }
  PopUpMotion::SlideIn(PopUp.get(), 0, 1000);
  // The decline's words fade in late, so the offer is read first.
  GameObject* label = NoThanksBtn && NoThanksBtn->transform()->childCount() > 0
                          ? NoThanksBtn->transform()->GetChild(0)->gameObject()
                          : nullptr;
  if (Text* t = label ? label->GetComponent<Text>() : nullptr) {
    // The alpha must start at 0 on each opening, or the words would be visible during the delay
    // before the fade.
    Color c = t->color();
    c.a = 0;
    t->setColor(c);
    Tween::Fade(t, 1.0f, 2.0f).SetDelay(2.0f);
  }
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
  AdManagerLink* am = AdManagerLink::Get();
  if (!am) return;
  // The callback runs when the video ends, and the pop-up may be gone by then, so it holds a Ref
  // and tests it instead of using `this`.
  Ref<WatchToUnlockPopUp> self(this);
  am->ShowRewardVideoWithCallback([self](bool done) {
    WatchToUnlockPopUp* p = self.get();
    // An unfinished video unlocks nothing; the offer stays up.
    if (!p || !done) return;
    // The range check also covers an empty list, for which the search returns position 0.
    if (p->SelectedUpgradeIndex >= 0 && p->SelectedUpgradeIndex < static_cast<int>(p->UnlockUpgradeIndexs.size()))
      PlayerPrefs::SetInt(ItemKey(p->UnlockUpgradeIndexs[p->SelectedUpgradeIndex]), 1);
    p->IsShowUnlockedPop = true;
    p->Open();
  });
}

void WatchToUnlockPopUp::ContinueBtnClick() { Close(); }

void WatchToUnlockPopUp::Close() {
  SetPreviewCamera(false);
  gameObject()->SetActive(false);
}

void WatchToUnlockPopUp::Reflect(Fields<WatchToUnlockPopUp>& f) {
  f("PopUp", &WatchToUnlockPopUp::PopUp)("NoThanksBtn", &WatchToUnlockPopUp::NoThanksBtn)(
      "WatchTounlockPop", &WatchToUnlockPopUp::WatchTounlockPop)(
      "CongratulationsPop", &WatchToUnlockPopUp::CongratulationsPop)("AllUpgrades", &WatchToUnlockPopUp::AllUpgrades)(
      "UnlockUpgradeIndexs", &WatchToUnlockPopUp::UnlockUpgradeIndexs);
}

void WatchToUnlockPopUp::Actions(engine::Actions<WatchToUnlockPopUp>& a) {
  a("Open", &WatchToUnlockPopUp::Open)("WatchToUnlockBtnClick", &WatchToUnlockPopUp::WatchToUnlockBtnClick)(
      "ContinueBtnClick", &WatchToUnlockPopUp::ContinueBtnClick)("Close", &WatchToUnlockPopUp::Close);
}
