// The desktop's game-services screens, drawn in the game's own style: the sign-in prompt
// the player accepts or refuses, the leaderboard (the best scores submitted) and the
// achievements (which are unlocked, and by which level). The platform asks for them; this
// component lives on the start-up scene's persistent canvas.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ServicesScreens : public engine::Component {
 public:
  engine::Ref<engine::GameObject> signInPage, leaderboardPage, achievementsPage;
  engine::Ref<engine::Text> bestScoreLabel;
  std::vector<engine::Ref<engine::Text>> scoreRows;
  std::vector<engine::Ref<engine::Text>> achievementRows;
  std::vector<engine::Ref<engine::Image>> achievementIcons;
  engine::Sprite unlockedSprite, lockedSprite;

  void Awake() override;
  void OnDestroy() override;

  void AcceptSignIn();
  void RefuseSignIn();
  void CloseScreens();

  bool signInShown() const;

  static void Reflect(engine::Fields<ServicesScreens>& f);
  static void Actions(engine::Actions<ServicesScreens>& a);

 private:
  void AskSignIn(std::function<void(bool)> answer);
  void Answer(bool accepted);
  void ShowLeaderboard();
  void ShowAchievements();
  std::function<void(bool)> answer_;
};
