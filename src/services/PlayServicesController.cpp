/*
 * Signs the player in and passes achievements and scores to the platform's game services.
 * CheckAutoSignIn picks a silent or a visible sign-in from a saved flag, and both end in
 * SignInCallback, which sets that flag on success. The leaderboard and achievement calls ask the
 * platform whether the player is signed in, not the flag.
 */
#include "services/PlayServicesController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {
GameServices& Services() { return Engine::Current().platform().gameServices(); }
}  // namespace

void PlayServicesController::Awake() {
  instance = this;
  IsCheckedSignIn = false;
}

void PlayServicesController::Start() {
  // The client's own start-up (configuration, debug log, activation) is the platform's;
  // the board's screen opens on our leaderboard.
  Services().SetDefaultLeaderboard(leaderboardId);
  AchievementIds = achievementIds;
  // Pads with empty ids or cuts to ten: seven ids from the scene give three empty entries at the
  // end, which Check_UnlockAchievement skips.
  AchievementIds.resize(kAchievements);
}

void PlayServicesController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void PlayServicesController::CheckAutoSignIn() {
  if (IsCheckedSignIn) return;
  // A missing key reads as "false", so a new player gets the visible sign-in.
  if (PlayerPrefs::GetString(kAuthenticatedKey, "false") != "true") {
    SignIn();
  } else {
    // The answer may arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of using this.
    Ref<PlayServicesController> self(this);
    Services().Authenticate(true, [self](bool ok) {
      if (auto* c = self.get()) c->SignInCallback(ok);
    });
  }
  // Set without waiting for the answer: a refused or failed sign-in is not tried again by later
  // menu reports.
  IsCheckedSignIn = true;
}

void PlayServicesController::SignIn() {
  if (Services().isAuthenticated()) return;
  Ref<PlayServicesController> self(this);
  Services().Authenticate(false, [self](bool ok) {
    if (auto* c = self.get()) c->SignInCallback(ok);
  });
}

void PlayServicesController::SignInCallback(bool success) {
  if (success) {
    PlayerPrefs::SetString(kAuthenticatedKey, "true");
    Log::Debug(" Signed in!");
  } else {
    // A failed sign-in (a refused screen, or a silent one for an account that has gone)
    // leaves the saved flag as it was.
    Log::Debug("Sign-in failed...");
  }
}

void PlayServicesController::ShowLeaderBoards() {
  if (Services().isAuthenticated())
    Services().ShowLeaderboard();
  else
    SignIn();
}

void PlayServicesController::ShowAchievements() {
  if (Services().isAuthenticated())
    Services().ShowAchievements();
  else
    SignIn();
}

int PlayServicesController::AchievementForLevel(int LvlNo) const {
  // With levels {5, 10, 20}, level 10 gives 1, the index of its id in AchievementIds; a level
  // listed twice gives the first.
  auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
  if (it == UnlockAchievementsInLvls.end()) return -1;
  return static_cast<int>(it - UnlockAchievementsInLvls.begin());
}

void PlayServicesController::Check_UnlockAchievement(int LvlNo) {
  int i = AchievementForLevel(LvlNo);
  // A level listed past the tenth id has no achievement to unlock.
  if (i < 0 || i >= static_cast<int>(AchievementIds.size()) || AchievementIds[i].empty()) return;
  // 100.0 means complete; ServicesScreens shows an achievement as unlocked from that value on.
  if (Services().isAuthenticated()) Services().ReportProgress(AchievementIds[i], 100.0);
}

void PlayServicesController::SubmitScoreToLB(int score) {
  if (Services().isAuthenticated()) Services().ReportScore(score, leaderboardId);
}

void PlayServicesController::Reflect(Fields<PlayServicesController>& f) {
  f("UnlockAchievementsInLvls", &PlayServicesController::UnlockAchievementsInLvls)(
      "leaderboardId", &PlayServicesController::leaderboardId)(
      "achievementIds", &PlayServicesController::achievementIds)("achievementNames",
                                                                 &PlayServicesController::achievementNames);
}

void PlayServicesController::Actions(engine::Actions<PlayServicesController>& a) {
  a("ShowLeaderBoards", &PlayServicesController::ShowLeaderBoards)("ShowAchievements",
                                                                   &PlayServicesController::ShowAchievements);
}
