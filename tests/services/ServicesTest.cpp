// Sign-in, achievements and the leaderboard, progression events and the reminder, against
// the desktop platform's services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameAnalyticsController.h"
#include "services/Notifynow.h"
#include "services/PlayServicesController.h"
#include "services/ServicesScreens.h"
#include "support/GameFixture.h"

using namespace engine;
using Page = AdManager::PageType;

namespace {

// Checks the service components against the desktop platform, whose sandbox lets a test answer the
// sign-in prompt, remove the account and count the screens shown. The sign-in tests build a
// controller, call it as the game would, and run a frame before reading the result from the
// platform and the saved preferences. Achievements and scores count only once the player is signed
// in, so the order of calls matters in those tests. The analytics and reminder tests below follow
// the same pattern: report or load something, then read what the platform received.
class ServicesTest : public testing_support::GameFixture {
 protected:
  GameServices& services() { return eng().platform().gameServices(); }
  PlatformSandbox& sandbox() { return eng().platform().sandbox(); }

  // The controller is wired while its object is off, so it wakes with its ids and levels set.
  // Levels and ids pair up by position: with the default list, level 6 stands at position 3 and
  // unlocks a3.
  PlayServicesController* MakeController(std::vector<int> levels = {1, 3, 3, 6}) {
    GameObject* go = GameObject::Create("PlayServices");
    go->SetActive(false);
    auto* c = go->AddComponent<PlayServicesController>();
    c->leaderboardId = "board";
    c->achievementIds = {"a0", "a1", "a2", "a3"};
    c->UnlockAchievementsInLvls = std::move(levels);
    go->SetActive(true);
    Frames(1);  // Start
    return c;
  }
  // The desktop's sign-in prompt, answered by the test.
  void PromptAnswers(bool accept) {
    // The answer is given inside the prompt call itself. Calling PromptAnswers again replaces the
    // answer but keeps the count, so prompts covers the whole test.
    sandbox().SetSignInPrompt([this, accept](std::function<void(bool)> answer) {
      ++prompts;
      answer(accept);
    });
  }
  int prompts = 0;
};

TEST_F(ServicesTest, FirstMenuReportShowsTheSignInOnceAndAcceptingIsSaved) {
  PromptAnswers(true);
  PlayServicesController* c = MakeController();
  // The fallback "absent" shows that the key does not exist yet: creating the controller saves
  // nothing.
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate", "absent"), "absent");
  c->CheckAutoSignIn();
  c->CheckAutoSignIn();  // later menu reports of the run do nothing
  Frames(1);
  EXPECT_EQ(prompts, 1);
  EXPECT_TRUE(c->IsCheckedSignIn);
  EXPECT_TRUE(services().isAuthenticated());
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");
}

TEST_F(ServicesTest, RefusedSignInChangesNothingAndTheScreensAskAgain) {
  PromptAnswers(false);
  PlayServicesController* c = MakeController();
  c->CheckAutoSignIn();
  Frames(1);
  EXPECT_FALSE(services().isAuthenticated());
  // The fallback is also "false", so this holds whether the refusal left the key missing or stored
  // "false".
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate", "false"), "false");
  c->ShowLeaderBoards();
  c->ShowAchievements();
  Frames(1);
  // One prompt from the automatic check and one from each of the two screen buttons.
  EXPECT_EQ(prompts, 3) << "signed out, each screen button turns into a sign-in";
  EXPECT_EQ(sandbox().screensShown(), 0);
  // Reports made while signed out are dropped, not queued.
  c->SubmitScoreToLB(80);
  c->Check_UnlockAchievement(1);
  PromptAnswers(true);
  c->ShowLeaderBoards();  // signs in; the screen itself waits for the next press
  Frames(1);
  EXPECT_EQ(sandbox().screensShown(), 0);
  // Read only after the sign-in has succeeded, so a report kept back and sent late would show up
  // here.
  EXPECT_EQ(services().bestScore("board"), 0);
  EXPECT_EQ(services().achievementProgress("a0"), 0.0);
  c->ShowLeaderBoards();
  EXPECT_EQ(sandbox().screensShown(), 1);
}

TEST_F(ServicesTest, AReturningPlayerSignsInSilentlyAndAGoneAccountKeepsTheFlag) {
  PlayerPrefs::SetString("IsGoogleAuthenticate", "true");
  PromptAnswers(true);
  // With the account gone the silent sign-in has to fail. The prompt is set to accept, so falling
  // back to it would show both in the count and in the signed-in state.
  sandbox().SetAccountPresent(false);
  PlayServicesController* c = MakeController();
  c->CheckAutoSignIn();
  Frames(1);
  EXPECT_EQ(prompts, 0) << "a silent sign-in shows no screen";
  EXPECT_FALSE(services().isAuthenticated());
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");
}

TEST_F(ServicesTest, AchievementsByLevelTakeTheFirstPositionAndScoresNeedASignIn) {
  PromptAnswers(true);
  // Eleven levels against only four ids: level 15 is found at position 10, which has no id, and
  // the loop below still reports it. Level 3 is listed twice, at positions 1 and 2, and the search
  // stops at 1.
  PlayServicesController* c = MakeController({1, 3, 3, 6, 9, 10, 11, 12, 13, 14, 15});
  c->SignIn();
  Frames(1);
  struct Case {
    int level;
    int achievement;  // -1: none
  };
  for (Case k : {Case{1, 0}, Case{3, 1}, Case{6, 3}, Case{2, -1}, Case{15, 10}}) {
    EXPECT_EQ(c->AchievementForLevel(k.level), k.achievement) << k.level;
    c->Check_UnlockAchievement(k.level);
  }
  EXPECT_EQ(services().achievementProgress("a0"), 100.0);
  EXPECT_EQ(services().achievementProgress("a1"), 100.0);
  EXPECT_EQ(services().achievementProgress("a2"), 0.0) << "level 3's second place is never used";
  EXPECT_EQ(services().achievementProgress("a3"), 100.0);
  c->SubmitScoreToLB(70);
  c->SubmitScoreToLB(91);
  c->SubmitScoreToLB(70);
  EXPECT_EQ(services().bestScore("board"), 91);
  // The second 70 adds no entry of its own, so three reports leave two scores, highest first.
  auto top = services().topScores("board");
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].score, 91);
  EXPECT_EQ(top[1].score, 70);
}

TEST_F(ServicesTest, TheScreensComponentAsksThePlayerAndListsWhatWasEarned) {
  GameObject* canvas = GameObject::CreateUI("Services");
  canvas->SetActive(false);
  canvas->AddComponent<Canvas>();
  // This component takes the place of the scripted prompt: no test answer is set here, so the
  // sign-in page itself has to be shown and answered.
  auto* screens = canvas->AddComponent<ServicesScreens>();
  screens->signInPage = GameObject::CreateUI("SignIn", canvas);
  screens->achievementsPage = GameObject::CreateUI("Achievements", canvas);
  for (int i = 0; i < 2; ++i) {
    screens->achievementRows.push_back(GameObject::CreateUI("Row", canvas)->AddComponent<Text>());
    screens->achievementIcons.push_back(GameObject::CreateUI("Icon", canvas)->AddComponent<Image>());
  }
  canvas->SetActive(true);
  PlayServicesController* c = MakeController();
  c->achievementNames = {"First Splash", "Cool Head"};
  c->CheckAutoSignIn();
  ASSERT_TRUE(screens->signInShown());
  Frames(5);
  EXPECT_FALSE(services().isAuthenticated()) << "the game waits for the player's answer";
  screens->AcceptSignIn();
  Frames(1);
  EXPECT_FALSE(screens->signInShown());
  EXPECT_EQ(PlayerPrefs::GetString("IsGoogleAuthenticate"), "true");
  c->Check_UnlockAchievement(3);
  // Level 3 is at position 1, so its row pairs the name "Cool Head" with level 3. Level 1 was
  // never reported, yet its row is filled in too.
  c->ShowAchievements();
  EXPECT_TRUE(screens->achievementsPage->activeSelf());
  EXPECT_EQ(screens->achievementRows[0]->text(), "First Splash  (level 1)");
  EXPECT_EQ(screens->achievementRows[1]->text(), "Cool Head  (level 3)");
  // Destroyed while a sign-in waits: the platform still hears exactly one answer.
  std::vector<bool> answers;
  // The list records each call of the answer, so comparing it with a single false catches a
  // missing answer as well as a second one.
  services().Authenticate(false, [&](bool ok) { answers.push_back(ok); });
  Destroy(canvas);
  Frames(2);
  EXPECT_EQ(answers, (std::vector<bool>{false})) << "a prompt that went away refuses";
  EXPECT_TRUE(services().isAuthenticated()) << "the account signed in before stays signed in";
}

// EventFor needs no component and no world, so this runs without the fixture. The level, 12,
// appears only in the names for InGame, LCPage and LFPage; the other events are named after their
// page.
TEST(AnalyticsEvents, EachPageReportMakesAtMostOneEvent) {
  using S = ProgressionStatus;
  struct Case {
    Page page;
    bool sends;
    S status;
    const char* name;
  };
  const Case cases[] = {
      {Page::Menu, true, S::Start, "Menu"},          {Page::LvlSelection, true, S::Start, "LvlSelection"},
      {Page::Upgrade, true, S::Start, "Upgrade"},    {Page::InGame, true, S::Start, "Level_12"},
      {Page::LCPage, true, S::Complete, "Level_12"}, {Page::LFPage, true, S::Fail, "Level_12"},
      {Page::PreLF, true, S::Start, "PreLF"},        {Page::LCBefore, false, S::Start, ""},
      {Page::LFBefore, false, S::Start, ""},         {Page::Pause, false, S::Start, ""},
  };
  for (const Case& k : cases) {
    auto e = GameAnalyticsController::EventFor(k.page, 12);
    // Has to stop the test on a mismatch, because the lines below read the event. For pages that
    // send nothing, the status and name in the table are fillers and are not compared.
    ASSERT_EQ(e.has_value(), k.sends) << int(k.page);
    if (!e) continue;
    EXPECT_EQ(e->status, k.status) << int(k.page);
    EXPECT_EQ(e->progression, k.name);
  }
}

// Seven reports give four events. The second InGame repeats the first and is dropped, and LFBefore
// and Pause send nothing. Pause still breaks the run, though: the InGame after it counts as a new
// start.
TEST_F(ServicesTest, ALevelStartReportedTwiceInARowCountsOnce) {
  GameObject* go = GameObject::Create("Analytics");
  auto* a = go->AddComponent<GameAnalyticsController>();
  Frames(1);
  for (Page p : {Page::InGame, Page::InGame, Page::LFBefore, Page::LFPage, Page::InGame, Page::Pause, Page::InGame})
    a->SetGameAnalyticsEvent(p, 3, 0);
  std::vector<std::string> sent;
  for (auto& e : eng().platform().analytics().sent())
    sent.push_back(std::string(ProgressionStatusName(e.status)) + " " + e.progression);
  EXPECT_EQ(sent, (std::vector<std::string>{"Start Level_3", "Fail Level_3", "Start Level_3", "Start Level_3"}));
}

class NotifynowTest : public testing_support::GameFixture {
 protected:
  // Each call makes a new object, as a fresh scene load would, and leaves the earlier ones in
  // place. The reminder is scheduled as the object is switched on, so the texts must be set before
  // that and no frame is needed afterwards.
  void Load(std::vector<std::string> texts) {
    GameObject* go = GameObject::Create("Notifynow");
    go->SetActive(false);
    auto* n = go->AddComponent<Notifynow>();
    n->Allnotificaiontexts = std::move(texts);
    go->SetActive(true);
  }
  std::vector<LocalNotification> Pending() { return eng().platform().notifications().pending(); }
};

TEST_F(NotifynowTest, EachLoadCancelsThenSchedulesOneReminderByTheSavedIndex) {
  Load({"Come back!", "The fish miss you."});
  Load({"Come back!", "The fish miss you."});
  auto p = Pending();
  ASSERT_EQ(p.size(), 1u) << "the second load cancelled the first, and one reminder a load";
  // The message is the chosen text with a space put in front. With no index saved, the first text
  // and the first delay are used: 5 hours, or 18000 s.
  EXPECT_EQ(p[0].message, " Come back!");
  EXPECT_EQ(p[0].delaySeconds, 5 * 3600.0);
  EXPECT_EQ(p[0].title, "Pinfall");
  EXPECT_EQ(p[0].ticker, "Ticker");
  EXPECT_EQ(p[0].largeIcon, "app_icon");
  EXPECT_FLOAT_EQ(p[0].smallIconColor[1], 0.5f);
  EXPECT_GE(p[0].id, 0);

  struct Case {
    int index;
    size_t pending;
    double hours;
  };
  // The index is read as stored: past either list (or below it), nothing is scheduled,
  // though the earlier reminder is still cancelled.
  for (Case k : {Case{1, 1, 24}, Case{2, 0, 0}, Case{9, 0, 0}, Case{-3, 0, 0}}) {
    // Index 1 picks the second delay, 24 hours or 86400 s. Index 2 is already one past the end of
    // the two texts.
    PlayerPrefs::SetInt("Notificationtimerindex", k.index);
    Load({"Come back!", "The fish miss you."});
    p = Pending();
    ASSERT_EQ(p.size(), k.pending) << k.index;
    if (k.pending) {
      EXPECT_EQ(p[0].delaySeconds, k.hours * 3600);
    }
  }
}

TEST_F(NotifynowTest, StoppedRemindersAreNeitherCancelledNorScheduled) {
  Load({"Come back!"});
  PlayerPrefs::SetInt("Stopnotification", 1);
  Load({"Another"});
  auto p = Pending();
  // The first reminder is still there with its own text: the stop flag skips the cancelling as
  // well as the new reminder.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].message, " Come back!");
  PlayerPrefs::SetInt("Stopnotification", 0);
  Load({});
  EXPECT_TRUE(Pending().empty()) << "an empty text list still cancels";
}

}  // namespace
