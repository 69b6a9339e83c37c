// The level map: one button per level, locked past the highest unlocked level, on a strip
// scrolled so that the player's place is in view. Its statics hold the level being played
// and a working copy of the unlocked count.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
class Button;
class RectTransform;
}  // namespace engine

namespace BaseGame {

class LevelSelectionHandler : public engine::Component {
 public:
  static inline int currentLevel = 1;
  static inline int unlockedLevels = 0;
  static inline engine::Ref<LevelSelectionHandler> Instance;
  static void ResetStatics() {
    currentLevel = 1;
    unlockedLevels = 0;
    Instance.reset();
  }

  // Button i stands for level i + 1; each has children "names/lName" (a text), "lock" and
  // "select", and may have "current" (marks the level that plays) and "done" (played).
  std::vector<engine::Ref<engine::Button>> lvlButtons;
  engine::Ref<engine::RectTransform> levelSlider;  // the strip carrying the buttons
  // Store pages of other apps, for the promotion buttons on the map; when the scene gives
  // none, those of the settings file.
  std::vector<std::string> adLinks;
  // The play button's label, naming the level it plays; optional.
  engine::Ref<engine::Text> playLabel;

  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (Instance.get() == this) Instance.reset();
  }

  // Levels 1 to unlockedLevels open, the rest locked; the current level marked.
  void RefreshVisualButtons();
  // Scrolls the strip 384 units left for every level unlocked after the first.
  void SetSlider();
  // Opens adLinks[_index] through the system's link opener; an index off the list does nothing.
  void AdClick(int _index);
  // An open level's button: the scene's page controller shows page `index` (the menu's
  // loading page). The game always plays the saved highest level, so every open level on
  // the map is one more way into it, as the play button is.
  void ShowPage(int index);

  // The strip's x for a number of unlocked levels.
  static float SliderX(int unlocked);

  static void Reflect(engine::Fields<LevelSelectionHandler>& f);
  static void Actions(engine::Actions<LevelSelectionHandler>& a);
};

}  // namespace BaseGame
