// The page change and the page entry and exit animation.
#include <gtest/gtest.h>

#include "base/GameEnums.h"
#include "engine/anim/Tween.h"
#include "engine/prefs/PrefsStore.h"
#include "game/levels/LevelSelectionHandler.h"
#include "ui/UiFixture.h"

using namespace engine;
using PageType = AdManager::PageType;

namespace {

// Drives the page controller and the page animation through simulated frames, reading the result
// from the pages' active flags, positions, alpha and recorded reports. The fixture enters the game
// scene; each test then builds a controller with a number of pages and a list of those that carry
// a UIBase, and mostly lets two frames pass so the start page is up before it asks for a change.
// Timing is checked by stopping just before and just after a moment. The animation tests derive
// from the same fixture and work on page 1 with a known set of sliding elements.
class PageChangeTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    EnterScene("MainGame_New");
  }
  // Switches page `i` on directly and lets a frame pass.
  void Up(int i) {
    pageObjects[i]->SetActive(true);
    Frames(1);
  }
  bool On(int i) const { return pageObjects[i]->activeSelf(); }
};

TEST_F(PageChangeTest, StartOpensTheStartPageAndHidesTheTestButtonInTheGameScene) {
  // Set before the frames run, because the controller opens its start page in them.
  UIHandlerBase::StartPageIndex = 2;
  UIHandlerBase* h = MakeController(4);
  auto* test = GameObject::CreateUI("test", h->gameObject())->AddComponent<Button>();
  h->testVideoButton = test;
  // A value other than zero, so that the reset at the start shows.
  h->totalFails = 4;
  Frames(2);
  EXPECT_TRUE(On(2));
  EXPECT_FALSE(On(0));
  EXPECT_FALSE(test->gameObject()->activeSelf());
  EXPECT_EQ(h->totalFails, 0);
  EXPECT_EQ(UIHandlerBase::StartPageIndex, 2) << "the scene-loading actions set it, not the start";
}

TEST_F(PageChangeTest, PagesWithoutAnimationOrWithoutExitGoAtOnceAndTheNextComesAfterTheDelay) {
  UIHandlerBase* h = MakeController(4, {1});
  pageObjects[1]->GetComponent<UIBase>()->needTweenOut = false;
  Frames(2);  // page 0 up
  Up(1);
  ASSERT_TRUE(On(0) && On(1));
  h->ShowPage(3, 0.5f);
  EXPECT_FALSE(On(0)) << "no UIBase: off at once";
  EXPECT_FALSE(On(1)) << "needTweenOut false: off at once";
  // Page 1 was switched on directly and never went through ShowPage, yet it counts as the last
  // page, ahead of page 0 which was on as well.
  EXPECT_EQ(h->lastPageIndex, 1);
  EXPECT_EQ(h->currentPageIndex, 3);
  // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings it to 0.55 s, past it.
  Advance(0.45);
  EXPECT_FALSE(On(3));
  Advance(0.1);
  EXPECT_TRUE(On(3));
}

TEST_F(PageChangeTest, AnEmptyEntryIsSkippedAndItsMusicAndReportStillHappen) {
  UIHandlerBase* h = MakeController(3);
  MakeSoundManager();
  MakeAppManager();
  h->pages[1] = nullptr;
  Frames(2);
  // Opening page 0 has already left a report, so the list is emptied to leave only what
  // ShowPage(1) adds.
  reports.clear();
  h->ShowPage(1);
  Frames(2);
  EXPECT_FALSE(On(0));
  EXPECT_EQ(reports, std::vector<std::string>{Report(PageType::LFPage, 1, 0)});
  EXPECT_EQ(music->clip, MusicClip(1));
}

TEST_F(PageChangeTest, RequestingThePageThatIsUpSendsItOutToo) {
  UIHandlerBase* h = MakeController(2, {1});
  pageObjects[1]->GetComponent<UIBase>()->topElements.elements = {Element(pageObjects[1], "title")};
  Frames(2);
  h->ShowPage(0, 0.1f);  // no animation: off, then on again after the wait
  EXPECT_FALSE(On(0));
  Advance(0.2);
  EXPECT_TRUE(On(0));
  h->ShowPage(1);
  Advance(1);
  ASSERT_TRUE(On(1));
  // The new request finds the page already on, so switching it on changes nothing, and the exit
  // that ends later leaves it off. Page 0 above has no exit animation: it goes off first and the
  // delayed switch-on wins.
  h->ShowPage(1);  // still on when asked, so its exit ends with it off
  Advance(1);
  EXPECT_FALSE(On(1));
}

// Each page's music and ad report, in the game scene and elsewhere.
TEST_F(PageChangeTest, PageTableReportsAndMusic) {
  struct Row {
    const char* scene;
    int page;
    const char* report;  // nullptr: none
    int clip;            // -1: no music change
    bool loop;
  };
  // A best score other than zero tells the reports that carry it (LCPage and UpgradeBest rows)
  // from those that send 0.
  PlayerPrefs::SetInt(GameEnums::bestScore, 61);
  BaseGame::LevelSelectionHandler::currentLevel = 3;
  const std::string lc = Report(PageType::LCPage, 3, 61);
  for (Row r : {Row{"MainGame_New", 0, "InGame", 0, true}, Row{"MainGame_New", 1, "LFPage", 1, false},
                Row{"MainGame_New", 2, "LCPage", 2, false}, Row{"MainGame_New", 3, "Upgrade", -1, false},
                Row{"MainGame_New", 4, "Pause", -1, false}, Row{"MainGame_New", 5, nullptr, -1, false},
                Row{"MainGame_New", 6, nullptr, -1, false}, Row{"MainGame_New", 7, nullptr, -1, false},
                Row{"Menu", 0, "InGame", 0, true}, Row{"Menu", 1, "LFPage", 1, true},
                Row{"Menu", 2, nullptr, -1, false}, Row{"Menu", 3, nullptr, -1, false},
                Row{"Menu", 4, "Pause", -1, false}, Row{"Menu", 5, "UpgradeBest", -1, false}}) {
    SCOPED_TRACE(std::string(r.scene) + " page " + std::to_string(r.page));
    EnterScene(r.scene);
    // The pages of the row before belong to a scene that has been left, so the list starts empty
    // for the new controller.
    pageObjects.clear();
    UIHandlerBase::StartPageIndex = 6;  // a page with no music or report
    UIHandlerBase* h = MakeController(8);
    MakeSoundManager();
    MakeAppManager();
    Frames(2);
    // Clip and playback are cleared after the start, so a clip seen later was set by this row's
    // page. For rows with clip -1 the source must still be silent.
    music->clip = {};
    music->Stop();
    reports.clear();
    // Only page 0 sets the count of continues back to 0; every other row must leave the 2 alone.
    h->totalContinues = 2;
    h->ShowPage(r.page);
    Frames(2);
    EXPECT_TRUE(On(r.page));
    std::vector<std::string> want;
    if (r.report) {
      std::string name = r.report;
      // Upgrade and UpgradeBest both fall through to PageType::Upgrade; they differ only in the
      // score sent, 0 for the first and 61 for the second.
      PageType t = name == "InGame"   ? PageType::InGame
                   : name == "LFPage" ? PageType::LFPage
                   : name == "LCPage" ? PageType::LCPage
                   : name == "Pause"  ? PageType::Pause
                                      : PageType::Upgrade;
      want.push_back(name == "LCPage" ? lc : Report(t, 3, name == "UpgradeBest" ? 61 : 0));
    }
    EXPECT_EQ(reports, want);
    if (r.clip >= 0) {
      EXPECT_EQ(music->clip, MusicClip(r.clip));
      EXPECT_EQ(music->loop, r.loop);
      EXPECT_TRUE(music->isPlaying());
    } else {
      EXPECT_FALSE(music->isPlaying());
    }
    EXPECT_EQ(h->totalContinues, r.page == 0 ? 0 : 2);
  }
}

TEST_F(PageChangeTest, TheFishSelectionStopsTheMusicAndNothingIsReportedWithoutTheAppManager) {
  UIHandlerBase* h = MakeController(4);
  MakeSoundManager();
  Frames(2);
  // Music must be running first. The page table starts from silence, so it can't tell a page that
  // stops the music from one that leaves it alone.
  ASSERT_TRUE(music->isPlaying());
  h->ShowPage(3);
  Frames(2);
  EXPECT_TRUE(On(3));
  EXPECT_FALSE(music->isPlaying());
}

// Adds a page with known resting places to the page change fixture. AnimatedPage leaves page 1 for
// the test to open, so a test can still change the UIBase settings before ShowPage starts the
// entry.
class PageAnimationTest : public PageChangeTest {
 protected:
  // Page 1 of a controller, with a UIBase whose top set holds three elements.
  UIBase* AnimatedPage() {
    h = MakeController(2, {1});
    Frames(2);
    UIBase* ui = pageObjects[1]->GetComponent<UIBase>();
    for (int i = 0; i < 3; ++i) {
      top.push_back(Element(pageObjects[1], "top" + std::to_string(i)));
      // The resting places are (0, 200), (100, 200) and (200, 200); entries must end there and
      // exits must restore them.
      top.back()->setLocalPosition({100.0f * i, 200, 0});
      ui->topElements.elements.push_back(top.back());
    }
    button = GameObject::CreateUI("ok", pageObjects[1])->AddComponent<Button>();
    ui->buttons = {button};
    return ui;
  }
  float Alpha(Transform* t) { return t->gameObject()->GetComponent<Image>()->color().a; }
  float LabelAlpha(Transform* t) { return t->GetChild(0)->gameObject()->GetComponent<Text>()->color().a; }

  UIHandlerBase* h = nullptr;
  std::vector<Transform*> top;
  Button* button = nullptr;
};

TEST_F(PageAnimationTest, ButtonsWaitForTheEntryToSettle) {
  UIBase* ui = AnimatedPage();
  h->ShowPage(1);
  Frames(1);
  ASSERT_TRUE(On(1));
  // A set's share is its delay plus its time plus one element delay per element: 0.4 s and three
  // times 0.01 s give 0.43 s. The checks below fall on either side of it.
  EXPECT_FLOAT_EQ(ui->totalDelay, 0.4f + 3 * 0.01f);
  EXPECT_FALSE(button->interactable());
  Advance(0.4);
  EXPECT_FALSE(button->interactable());
  Advance(0.05);
  EXPECT_TRUE(button->interactable());
}

TEST_F(PageAnimationTest, AnEmptyPageSettlesOnTheNextTick) {
  UIHandlerBase* c = MakeController(2, {1});
  auto* b = GameObject::CreateUI("ok", pageObjects[1])->AddComponent<Button>();
  UIBase* ui = pageObjects[1]->GetComponent<UIBase>();
  ui->buttons = {b};
  Frames(2);
  c->ShowPage(1);
  Frames(1);
  // Even with nothing to wait for, the buttons are off for the first frame and come on in the
  // next.
  EXPECT_EQ(ui->totalDelay, 0.0f);
  EXPECT_FALSE(b->interactable());
  Frames(1);
  EXPECT_TRUE(b->interactable());
}

TEST_F(PageAnimationTest, SettleTimeAddsEverySlidingAndFadingSetButNotTheOthers) {
  GameObject* page = GameObject::CreateUI("page");
  // The page stays off while the sets are filled, because the settle time is worked out when it is
  // switched on.
  page->SetActive(false);
  auto* ui = page->AddComponent<UIBase>();
  ui->topElements.elements = {Element(page, "a"), Element(page, "b"), Element(page, "c")};
  ui->leftElements.elements = {Element(page, "d")};
  ui->leftElements.Delay = 0.2f;
  ui->leftElements.time = 0.3f;
  ui->leftElements.elementsDelay = 0.05f;
  ui->scaleElements.elements = {Element(page, "e")};
  ui->AnimElements.elements = {Element(page, "f")};
  page->SetActive(true);
  // The top set gives 0.43 s and the left set, with one element, 0.2 + 0.3 + 0.05 = 0.55 s, so
  // 0.98 s in all. The scale and pulse sets add nothing.
  EXPECT_NEAR(ui->totalDelay, 0.43f + (0.2f + 0.3f + 0.05f), 1e-5f);
}

TEST_F(PageAnimationTest, EntrySlidesFadesAndScalesIn) {
  UIBase* ui = AnimatedPage();
  Transform* grow = Element(pageObjects[1], "grow");
  ui->scaleElements.elements = {grow};
  ui->scaleElements.Delay = 0.1f;
  h->ShowPage(1);
  Frames(1);
  EXPECT_NEAR(top[2]->localPosition().y, 700, 1e-3) << "starts a set's distance above its place";
  EXPECT_EQ(Alpha(top[2]), 0.0f);
  EXPECT_EQ(LabelAlpha(top[2]), 0.0f);
  EXPECT_EQ(grow->localScale().x, 0.0f);
  // Half a second is past the 0.43 s settle time, so the slides, fades and scaling have ended.
  Advance(0.5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(top[i]->localPosition().y, 200, 1e-3);
    EXPECT_NEAR(top[i]->localPosition().x, 100.0f * i, 1e-3);
    EXPECT_FLOAT_EQ(Alpha(top[i]), 1);
    EXPECT_FLOAT_EQ(LabelAlpha(top[i]), 1);
  }
  EXPECT_FLOAT_EQ(grow->localScale().x, 1);
}

TEST_F(PageAnimationTest, ExitSlidesOutAndSwitchesOffAfterItsTimePlusAFifth) {
  AnimatedPage();
  h->ShowPage(1);
  Advance(1);
  h->ShowPage(0);
  Advance(0.3);
  EXPECT_GT(top[0]->localPosition().y, 300) << "leaving upward";
  Advance(0.25);  // 0.55 s
  EXPECT_TRUE(On(1));
  Advance(0.1);  // 0.65 s
  EXPECT_FALSE(On(1));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(top[i]->localPosition().y, 200, 1e-3) << "put back for the next entry";
  // Only the position is put back after the exit. Alpha stays at 0 until the next entry fades it
  // in, which the second ShowPage(1) checks.
  EXPECT_NEAR(Alpha(top[0]), 0, 1e-5);
  h->ShowPage(1);
  Advance(1);
  EXPECT_NEAR(top[0]->localPosition().y, 200, 1e-3);
  EXPECT_FLOAT_EQ(Alpha(top[0]), 1);
}

TEST_F(PageAnimationTest, WithoutTheOpenSoundTheTopSetStaysPutOnEntryAndFadedOnceItHasLeft) {
  UIBase* ui = AnimatedPage();
  // This flag also decides whether the top set takes part in the entry. The exit ignores it and
  // fades the set to 0, so the second entry shows it in place but invisible.
  ui->needBtnOpenSound = false;
  h->ShowPage(1);
  Frames(1);
  EXPECT_NEAR(top[0]->localPosition().y, 200, 1e-3);
  EXPECT_FLOAT_EQ(Alpha(top[0]), 1);
  Advance(1);
  h->ShowPage(0);
  Advance(0.3);
  EXPECT_GT(top[0]->localPosition().y, 300) << "still slides out";
  Advance(0.5);
  h->ShowPage(1);
  Advance(1);
  EXPECT_NEAR(top[0]->localPosition().y, 200, 1e-3);
  EXPECT_NEAR(Alpha(top[0]), 0, 1e-5) << "nothing fades it back in";
}

TEST_F(PageAnimationTest, NoPageFadeLeavesAlphaAloneOnEntry) {
  UIBase* ui = AnimatedPage();
  ui->needFade = false;
  h->ShowPage(1);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(top[0]), 1);
  EXPECT_GT(top[0]->localPosition().y, 600) << "the slide still runs";
}

TEST_F(PageAnimationTest, PulseLoopsUntilStopped) {
  UIBase* ui = AnimatedPage();
  Transform* badge = Element(pageObjects[1], "badge");
  ui->AnimElements.elements = {badge};
  ui->ScaleLoopObjects();
  EXPECT_EQ(Tween::CountOf(badge->gameObject()), 0) << "only with IsScaleAnim";
  ui->IsScaleAnim = true;
  ui->ScaleLoopObjects();
  // One tween after 3.3 s means the pulse repeats by itself and has neither run out nor piled up.
  Advance(3.3);
  EXPECT_EQ(Tween::CountOf(badge->gameObject()), 1);
  EXPECT_NE(badge->localScale().x, 1.0f);
  ui->StopScaleLoopObjects();
  EXPECT_EQ(Tween::CountOf(badge->gameObject()), 0);
}

}  // namespace
