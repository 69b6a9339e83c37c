/*
 * Draws the platform's sign-in, leaderboard and achievements screens with scene objects. Awake
 * gives the sandbox two handlers: one brings a sign-in question with a callback, which waits in
 * answer_ until a button or OnDestroy settles it through Answer; the other names a screen to show.
 * The two list screens are refilled from the game services and PlayServicesController at each
 * showing, and opening one closes the other.
 */
#include "services/ServicesScreens.h"

#include <ctime>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/PlayServicesController.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& page, bool on) {
  if (GameObject* g = page.get()) g->SetActive(on);
}

// Gives the local date as two-digit day, short month and four-digit year; a time of zero or less
// gives empty text, so the row shows no date.
std::string Day(double unixTime) {
  if (unixTime <= 0) return "";
  std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d %b %Y", &tm);
  return buf;
}
}  // namespace

void ServicesScreens::Awake() {
  Ref<ServicesScreens> self(this);
  PlatformSandbox& sandbox = Engine::Current().platform().sandbox();
  // The prompt can outlive this component, so the handler checks a Ref; with the component gone it
  // answers false itself, as the platform waits for an answer.
  sandbox.SetSignInPrompt([self](std::function<void(bool)> answer) {
    if (ServicesScreens* s = self.get())
      s->AskSignIn(std::move(answer));
    else
      answer(false);
  });
  sandbox.SetScreenPresenter([self](GameServicesScreen screen) {
    ServicesScreens* s = self.get();
    if (!s) return;
    if (screen == GameServicesScreen::Leaderboard)
      s->ShowLeaderboard();
    else
      s->ShowAchievements();
  });
  Show(signInPage, false);
  Show(leaderboardPage, false);
  Show(achievementsPage, false);
}

void ServicesScreens::OnDestroy() {
  // A sign-in still waiting is refused: the platform expects exactly one answer.
  Answer(false);
  // Cleared after the answer above, so that the sandbox keeps no handler of a destroyed component.
  PlatformSandbox& sandbox = Engine::Current().platform().sandbox();
  sandbox.SetSignInPrompt(nullptr);
  sandbox.SetScreenPresenter(nullptr);
}

void ServicesScreens::AskSignIn(std::function<void(bool)> answer) {
  answer_ = std::move(answer);
  Show(signInPage, true);
}

void ServicesScreens::Answer(bool accepted) {
  Show(signInPage, false);
  if (!answer_) return;
  // Emptied before the call, so a second press finds nothing to answer, and a new question asked
  // from inside the callback is kept rather than wiped.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  answer(accepted);
}

void ServicesScreens::AcceptSignIn() { Answer(true); }
void ServicesScreens::RefuseSignIn() { Answer(false); }

bool ServicesScreens::signInShown() const {
  GameObject* g = signInPage.get();
  return g && g->activeSelf();
}

void ServicesScreens::CloseScreens() {
  Show(leaderboardPage, false);
  Show(achievementsPage, false);
}

void ServicesScreens::ShowLeaderboard() {
  PlayServicesController* ps = PlayServicesController::instance.get();
  std::string board = ps ? ps->leaderboardId : std::string();
  GameServices& services = Engine::Current().platform().gameServices();
  std::vector<ScoreEntry> top = services.topScores(board);
  if (Text* t = bestScoreLabel.get())
    t->setText(top.empty() ? "No scores yet: win a level!" : "BEST " + std::to_string(services.bestScore(board)));
  for (size_t i = 0; i < scoreRows.size(); ++i) {
    Text* row = scoreRows[i].get();
    if (!row) continue;
    // Positions count from 1. With three scores and five rows, rows four and five are set to empty
    // text, which removes lines from an earlier showing.
    row->setText(i < top.size()
                     ? std::to_string(i + 1) + ".   " + std::to_string(top[i].score) + "     " + Day(top[i].unixTime)
                     : "");
  }
  Show(achievementsPage, false);
  Show(leaderboardPage, true);
}

void ServicesScreens::ShowAchievements() {
  PlayServicesController* ps = PlayServicesController::instance.get();
  GameServices& services = Engine::Current().platform().gameServices();
  for (size_t i = 0; i < achievementRows.size(); ++i) {
    Text* row = achievementRows[i].get();
    Image* icon = i < achievementIcons.size() ? achievementIcons[i].get() : nullptr;
    // AchievementIds is filled in the controller's Start and padded with empty ids; until then,
    // and for an empty id, the row stays blank and its icon is hidden.
    bool known = ps && i < ps->AchievementIds.size() && !ps->AchievementIds[i].empty();
    bool unlocked = known && services.achievementProgress(ps->AchievementIds[i]) >= 100.0;
    std::string name = ps && i < ps->achievementNames.size() ? ps->achievementNames[i] : std::string();
    // Ids, names and levels are separate lists joined by index and may differ in length, so each
    // is checked on its own; a known achievement without a level shows just its name.
    std::string level = ps && i < ps->UnlockAchievementsInLvls.size()
                            ? "  (level " + std::to_string(ps->UnlockAchievementsInLvls[i]) + ")"
                            : std::string();
    if (row) row->setText(known ? name + level : "");
    if (icon) {
      icon->setSprite(unlocked ? unlockedSprite : lockedSprite);
      icon->gameObject()->SetActive(known);
    }
  }
  Show(leaderboardPage, false);
  Show(achievementsPage, true);
}

void ServicesScreens::Reflect(Fields<ServicesScreens>& f) {
  f("signInPage", &ServicesScreens::signInPage)("leaderboardPage", &ServicesScreens::leaderboardPage)(
      "achievementsPage", &ServicesScreens::achievementsPage)("bestScoreLabel", &ServicesScreens::bestScoreLabel)(
      "scoreRows", &ServicesScreens::scoreRows)("achievementRows", &ServicesScreens::achievementRows)(
      "achievementIcons", &ServicesScreens::achievementIcons)("unlockedSprite", &ServicesScreens::unlockedSprite)(
      "lockedSprite", &ServicesScreens::lockedSprite);
}

void ServicesScreens::Actions(engine::Actions<ServicesScreens>& a) {
  a("AcceptSignIn", &ServicesScreens::AcceptSignIn)("RefuseSignIn", &ServicesScreens::RefuseSignIn)(
      "CloseScreens", &ServicesScreens::CloseScreens);
}
