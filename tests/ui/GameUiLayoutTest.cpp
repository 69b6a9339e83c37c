// The game scene's page layouts under content/pages: they load, wire every reference the
// controller needs, and after a won level show the complete page with its score and coins.
#include <gtest/gtest.h>

#include "base/StoreManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/levels/GameManager.h"
#include "game/levels/Timer.h"
#include "sound/SoundManager.h"
#include "ui/UiFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Builds the real page layouts for each test and reaches them through the controller's static
// instance, which h borrows without owning.
class GameUiLayoutTest : public ui_testing::UiFixture {
 protected:
  void SetUp() override {
    config_.screenWidth = 540;
    config_.screenHeight = 960;
    UiFixture::SetUp();
    std::string err;
    ASSERT_FALSE(BuildGameUi(&err).empty()) << err;
    Frames(2);
    h = UIHandlerBase::Instance.get();
    // A fatal failure in SetUp keeps the test body from running, so the tests use h without
    // checking it.
    ASSERT_TRUE(h);
  }
  // An empty slot counts as not up, so a missing page fails an expectation instead of crashing.
  bool Up(int page) const { return h->pages[page] && h->pages[page]->activeSelf(); }
  // Takes fractions of the screen, not pixels, so a check does not depend on the configured size:
  // 0.5 across 540 is column 270.
  Color Pixel(float fx, float fy) {
    return eng().renderer().ReadPixel(int(fx * config_.screenWidth), int(fy * config_.screenHeight));
  }
  UIHandlerBase* h = nullptr;
};

TEST_F(GameUiLayoutTest, EveryReferenceTheResultPagesUseIsWired) {
  // Fatal on a mismatch, because the loop below indexes up to 8. Slot 5 is left out of that loop,
  // so nothing is required of it.
  ASSERT_EQ(h->pages.size(), 9u);
  for (int i : {0, 1, 2, 3, 4, 6, 7, 8}) {
    ASSERT_TRUE(h->pages[i]) << i;
    // The chest page comes and goes by itself.
    if (i != 8) {
      EXPECT_TRUE(h->pages[i]->GetComponent<UIBase>()) << i;
    }
  }
  EXPECT_TRUE(Up(0));
  EXPECT_EQ(h->textfields.size(), 7u);
  for (auto& t : h->textfields) EXPECT_TRUE(t);
  EXPECT_EQ(h->starAnimators.size(), 3u);
  EXPECT_EQ(h->bossProgressDots.size(), 4u);
  EXPECT_EQ(h->bossProgressDots2.size(), 7u);
  for (auto& d : h->bossProgressDots2) EXPECT_TRUE(d->Find("Green") && d->Find("Tick"));
  EXPECT_EQ(h->stars.size(), 3u);
  EXPECT_EQ(h->keys.size(), 3u);
  // Converting each reference to bool lets fields of different types share one list.
  for (bool wired : {bool(h->levelTxt),      bool(h->lcLevelNumTxt),     bool(h->bossProgressBar),
                     bool(h->bossEffectImg), bool(h->fishProgressBar),   bool(h->fishProgressTxt),
                     bool(h->coinRef),       bool(h->destinatioPoint),   bool(h->creationPoint),
                     bool(h->coinRefLf),     bool(h->destinatioPointLf), bool(h->keyRef),
                     bool(h->keyOrgPoint),   bool(h->fadeAnimator),      bool(h->sounOn),
                     bool(h->soundOff),      bool(h->FishBtn),           bool(h->skipLevel),
                     bool(h->bossLvlBtn),    bool(h->chestBtn),          bool(h->bossIntro)})
    EXPECT_TRUE(wired);
}

// Plays the end of a level by hand: two stars on the HUD, then page 7, then page 2 with the
// scores. Each Advance gives the coroutines started before it game time to finish, so the checks
// see settled pages rather than a transition.
TEST_F(GameUiLayoutTest, AWonLevelEndsOnTheCompletePageWithItsScoreAndCoins) {
  StoreManager::AddCoins(1250, false);
  h->HideStars();
  h->ShowStoredKeys();
  h->FadeInGame();
  for (int i = 0; i < 2; ++i) h->ShowStar(i);
  // Two of three stars: index 1 must end up animated and index 2 must stay at scale zero.
  UIHandlerBase::starsCollected = 2;
  GameManager::completesCount = 4;
  GameManager::completesForChest = 3;
  Advance(1);
  GameManager::isPause = true;  // won: the level clock on the HUD stops
  // Set after the clock has stopped, so play time cannot add to it; the page shows 34.4 as "34
  // Sec".
  BaseGame::Timer::timeSpend = 34.4f;
  h->FadeOutGame();
  h->StartCoroutine(h->ShowPageFun(7, 0));
  Advance(2.5);
  EXPECT_TRUE(Up(7));
  EXPECT_FALSE(Up(0));
  // Must be in place before ShowScores starts, as the first score field is expected to show this
  // value.
  GameManager::Score = 89;
  h->StartCoroutine(h->ShowPageFun(2, 0));
  h->StartCoroutine(h->ShowScores());
  Advance(8);
  EXPECT_TRUE(Up(2));
  EXPECT_FALSE(Up(7));
  EXPECT_EQ(h->textfields[1]->text(), "89");
  EXPECT_EQ(h->textfields[2]->text(), "134");
  EXPECT_EQ(h->textfields[3]->text(), "34 Sec");
  EXPECT_EQ(h->fishProgressTxt->text(), "80%");
  // The 134 shown in the second score field is also paid out: 1250 + 134 = 1384 coins.
  EXPECT_EQ(StoreManager::GetCoins(), 1250 + 134);
  EXPECT_TRUE(h->starAnimators[1]->enabled());
  EXPECT_FALSE(h->starAnimators[2]->enabled());
  EXPECT_EQ(h->starAnimators[2]->transform()->localScale().x, 0.0f) << "an unearned star stays hidden";
  // The page has settled and is drawn: the next button is green, the score card white.
  for (auto& b : h->pages[2]->GetComponent<UIBase>()->buttons) EXPECT_TRUE(b->interactable());
  // Offsets are in units of a 1920-high page, measured from the middle: 0.5 - 600/1920 is 0.1875,
  // which is row 180 of 960.
  Color next = Pixel(0.5f, 0.5f - 600.0f / 1920);
  EXPECT_GT(next.g, 0.7f);
  EXPECT_LT(next.r, 0.4f);
  Color card = Pixel(0.5f, 0.5f + 170.0f / 1920);  // between two rows
  // Pure white sums to 3, so the three channels together may fall short by less than 0.2.
  EXPECT_GT(card.r + card.g + card.b, 2.8f);
  EXPECT_TRUE(eng().renderer().SaveScreenshot((TempDir() / "complete.png").string()));
}

TEST_F(GameUiLayoutTest, StarsPopWithASoundAndABurstAndFlyingCoinsJingle) {
  // A star's own sound and the burst below it, on the HUD and on the complete page.
  std::vector<GameObject*> stars;
  // HUD stars are objects and complete-page stars are animators, so both are reduced to objects
  // and go through the same checks.
  for (auto& s : h->stars) stars.push_back(s.get());
  for (auto& a : h->starAnimators) stars.push_back(a->gameObject());
  for (GameObject* star : stars) {
    SCOPED_TRACE(star->name());
    AudioSource* sound = star->GetComponent<AudioSource>();
    // Fatal, because the next line reads the clip through this pointer.
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->clip) << "a star with no clip pops silently";
    EXPECT_TRUE(star->GetComponentInChildren<ParticleSystem>(true));
  }
  for (GameObject* coin : {h->coinRef.get()}) {
    AudioSource* sound = coin->GetComponent<AudioSource>();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->clip.name(), "sfx_coin");
  }
  // Created only now: the wiring checks above need no sound manager, but hearing a star play does.
  // The frame after it lets it start before the star is shown.
  GameObject::Create("Sound")->AddComponent<SoundManager>();  // sounds are on
  Frames(1);
  h->ShowStar(0);
  Frames(1);
  // One frame after ShowStar, both the sound and the burst must already be running.
  EXPECT_TRUE(h->stars[0]->GetComponent<AudioSource>()->isPlaying());
  EXPECT_GT(h->stars[0]->GetComponentInChildren<ParticleSystem>()->particleCount(), 0);
}

}  // namespace
