// Sign-in to the game services, the best score on the leaderboard and achievements by
// level. The app manager forwards its page reports and buttons here. Which levels unlock
// which achievement, and the service's ids, are set with the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class PlayServicesController : public engine::Component {
 public:
  static inline engine::Ref<PlayServicesController> instance;
  static void ResetStatics() { instance.reset(); }

  static constexpr int kAchievements = 10;
  // Saved as "true" or "false": the player has signed in successfully at least once.
  static constexpr const char* kAuthenticatedKey = "IsGoogleAuthenticate";

  // Level numbers that unlock an achievement, in achievement order.
  std::vector<int> UnlockAchievementsInLvls;
  // Filled at start from `achievementIds`: entry i belongs to UnlockAchievementsInLvls[i].
  std::vector<std::string> AchievementIds;
  bool IsCheckedSignIn = false;

  // The service's ids and the achievements' names as the player reads them.
  std::string leaderboardId;
  std::vector<std::string> achievementIds;
  std::vector<std::string> achievementNames;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Once per run, at the first menu report: a player who never signed in sees the sign-in
  // screen, one who did is signed in silently.
  void CheckAutoSignIn();
  void SignIn();
  void SignInCallback(bool success);
  // Signed out, these turn into a sign-in; the player presses the button again after it.
  void ShowLeaderBoards();
  void ShowAchievements();
  // Reports for the level-complete page; dropped while signed out.
  void Check_UnlockAchievement(int LvlNo);
  void SubmitScoreToLB(int score);

  // The achievement that a level unlocks (its first position in the list), or -1.
  int AchievementForLevel(int LvlNo) const;

  static void Reflect(engine::Fields<PlayServicesController>& f);
  static void Actions(engine::Actions<PlayServicesController>& a);
};
