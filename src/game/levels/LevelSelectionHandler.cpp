/*
 * Turns the saved unlocked count into the look of the level map. Start reads the count, numbers
 * the buttons, refreshes their state at once and moves the strip a second later. Refreshing and
 * scrolling both work from the static unlockedLevels, so a change to the saved value shows only
 * after that copy is updated and they run again. Button taps go to the scene's page controller or
 * to the link opener.
 */
#include "game/levels/LevelSelectionHandler.h"

#include <algorithm>
#include <cstdint>

#include "base/AppSettings.h"
#include "base/GameEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/levels/GamePages.h"

namespace BaseGame {

using namespace engine;

namespace {

void SetChildActive(GameObject* button, const char* child, bool on) {
  if (GameObject* c = button->FindChild(child)) c->SetActive(on);
}

}  // namespace

void LevelSelectionHandler::Start() {
  if (adLinks.empty()) adLinks = AppSettings::Get().adLinks;
  unlockedLevels = PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1);
  for (size_t i = 0; i < lvlButtons.size(); ++i) {
    Button* b = lvlButtons[i].get();
    // An empty slot is skipped but still uses up its number, so the labels after it keep matching
    // their index.
    if (!b) continue;
    GameObject* label = b->gameObject()->FindChild("names/lName");
    if (Text* t = label ? label->GetComponent<Text>() : nullptr) t->setText("Level " + std::to_string(i + 1));
  }
  RefreshVisualButtons();
  Invoke("SetSlider", 1, [this] { SetSlider(); });
}

// Works in two passes, opening everything and then locking the tail, so it can be called again
// after the count has gone up or down.
void LevelSelectionHandler::RefreshVisualButtons() {
  for (auto& r : lvlButtons) {
    Button* b = r.get();
    if (!b) continue;
    b->setInteractable(true);
    SetChildActive(b->gameObject(), "lock", false);
    SetChildActive(b->gameObject(), "select", true);
  }
  // The count is also the index of the first locked button: with 3 unlocked, index 3, which is
  // level 4, is locked first. A negative count is taken as 0, since cast to size_t it would be
  // huge and lock nothing.
  for (size_t i = unlockedLevels < 0 ? 0 : static_cast<size_t>(unlockedLevels); i < lvlButtons.size(); ++i) {
    Button* b = lvlButtons[i].get();
    if (!b) continue;
    b->setInteractable(false);
    SetChildActive(b->gameObject(), "lock", true);
    SetChildActive(b->gameObject(), "select", false);
  }
  // PLAY and every open node lead to the saved highest level: that node alone is marked as
  // the current one, the nodes before it as played, and PLAY names it.
  int count = static_cast<int>(lvlButtons.size());
  // Keeps the marked level on the map: a count of 60 with 50 buttons marks level 50, and a count
  // of 0 marks level 1. The inner max keeps the upper bound from falling below the lower one,
  // which std::clamp requires, when there are no buttons.
  int current = std::clamp(unlockedLevels, 1, std::max(1, count));
  for (int i = 0; i < count; ++i)
    if (Button* b = lvlButtons[i].get()) {
      SetChildActive(b->gameObject(), "current", i + 1 == current);
      SetChildActive(b->gameObject(), "done", i + 1 < current);
    }
  if (Text* t = playLabel.get()) t->setText("LEVEL " + std::to_string(current));
}

float LevelSelectionHandler::SliderX(int unlocked) {
  // 64-bit, so that a saved count far past the map cannot overflow.
  return static_cast<float>(int64_t{3244} - int64_t{384} * unlocked);
}

void LevelSelectionHandler::SetSlider() {
  RectTransform* strip = levelSlider.get();
  if (!strip) return;
  Vector2 p = strip->anchoredPosition();
  // Only x changes. One unlocked level gives 3244 - 384 = 2860, five give 1324.
  strip->setAnchoredPosition({SliderX(unlockedLevels), p.y});
}

void LevelSelectionHandler::AdClick(int _index) {
  if (_index < 0 || _index >= static_cast<int>(adLinks.size())) {
    Log::Debug("AdClick: no link " + std::to_string(_index));
    return;
  }
  Application::OpenURL(adLinks[_index]);
}

void LevelSelectionHandler::ShowPage(int index) {
  if (GamePages* ui = GamePages::Get()) ui->ShowPage(index, 0);
}

void LevelSelectionHandler::Actions(engine::Actions<LevelSelectionHandler>& a) {
  a("AdClick", &LevelSelectionHandler::AdClick)("ShowPage", &LevelSelectionHandler::ShowPage);
}

void LevelSelectionHandler::Reflect(Fields<LevelSelectionHandler>& f) {
  f("lvlButtons", &LevelSelectionHandler::lvlButtons)("levelSlider", &LevelSelectionHandler::levelSlider)(
      "adLinks", &LevelSelectionHandler::adLinks)("playLabel", &LevelSelectionHandler::playLabel);
}

}  // namespace BaseGame
