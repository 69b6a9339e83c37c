// The interface animation parts: fly-ins, pop-ins, pulses, fades, count-ups, the loading
// indicator and the first-start full-screen switch.
#include <gtest/gtest.h>

#include "engine/anim/HashTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/FadeEffectHandler.h"
#include "ui/FullScreenController.h"
#include "ui/LoadingAnim.h"
#include "ui/LoopScaleTweenAnim.h"
#include "ui/MoveTweenAnim.h"
#include "ui/ScaleTweenAnim.h"
#include "ui/ValueScrollAnim.h"

using namespace engine;

namespace {

// Checks the interface animations by switching objects on and stepping game time, then reading
// position, scale, colour or text at chosen moments. Elements are handed out switched off, so a
// component can be added and configured before the showing that starts it. Several tests hide and
// show an element midway, because that is where a leftover tween, a late start or a half-moved
// position would turn up. The last ones follow a scene load and the full-screen switch.
class UiAnimTest : public testing_support::GameFixture {
 protected:
  // A switched-off interface element on a page that sits away from the canvas centre, so
  // that its local and world positions differ.
  GameObject* Element(Vector2 at) {
    // The page is built on the first call and shared by later elements of the same test; its
    // offset lets a mix-up of local and world positions show.
    if (!page) {
      GameObject* canvas = GameObject::CreateUI("Canvas");
      canvas->AddComponent<Canvas>();
      page = GameObject::CreateUI("Page", canvas);
      page->rectTransform()->setAnchoredPosition({150, -300});
      Frames(1);
    }
    GameObject* go = GameObject::CreateUI("Element", page);
    go->rectTransform()->setAnchoredPosition(at);
    go->SetActive(false);
    return go;
  }
  static Vector3 Local(GameObject* go) { return go->transform()->localPosition(); }
  GameObject* page = nullptr;
};

TEST_F(UiAnimTest, MoveTweenAnimFliesInFromItsSideToItsRestingPlace) {
  struct Case {
    MoveTweenAnim::eMOVE_MODE mode;
    Vector3 offset;
  };
  using M = MoveTweenAnim::eMOVE_MODE;
  for (Case c :
       {Case{M::Up, {0, 1000}}, Case{M::Down, {0, -1000}}, Case{M::Left, {-1000, 0}}, Case{M::Right, {1000, 0}}}) {
    GameObject* go = Element({40, 60});
    auto* m = go->AddComponent<MoveTweenAnim>();
    m->_moveMode = c.mode;
    // Linear easing makes half the time half the way, which the middle check relies on.
    m->tweenType = Ease::Linear;
    go->SetActive(true);
    // The start position is set in the switch-on itself, before time moves: with Up, rest (40, 60)
    // starts at (40, 1060).
    EXPECT_EQ(Local(go), (Vector3{40, 60} + c.offset)) << static_cast<int>(c.mode);
    // Half of a 0.5 s flight: Up should be near (40, 560). The tolerance of 20 units is about 10
    // ms of travel at 2000 units per second.
    Advance(0.25);
    EXPECT_NEAR((Local(go) - (Vector3{40, 60} + c.offset * 0.5f)).magnitude(), 0, 20) << static_cast<int>(c.mode);
    Advance(0.3);
    EXPECT_EQ(Local(go), (Vector3{40, 60})) << static_cast<int>(c.mode);
  }
}

TEST_F(UiAnimTest, MoveTweenAnimShownAgainMidFlightRestartsFromItsRest) {
  for (Vector2 rest : {Vector2{0, 0}, Vector2{-80, 200}}) {  // the origin is a resting place too
    GameObject* go = Element(rest);
    auto* m = go->AddComponent<MoveTweenAnim>();
    m->tweenType = Ease::Linear;
    go->SetActive(true);
    Advance(0.25);
    // The element is hidden about half way. If it took that position as its rest when shown again,
    // it would end some 500 units off.
    go->SetActive(false);
    Advance(0.1);
    go->SetActive(true);
    EXPECT_EQ(Local(go), (Vector3{rest.x, rest.y + 1000})) << rest.x;
    // The interrupted tween must be gone, or two would move the same object.
    EXPECT_EQ(HashTween::CountOf(go), 1);
    Advance(0.6);
    EXPECT_EQ(Local(go), Vector3(rest)) << rest.x;
  }
}

TEST_F(UiAnimTest, MoveTweenAnimOnAWorldObjectMovesInWorldSpace) {
  GameObject* parent = GameObject::Create("Holder");
  parent->transform()->setPosition({5, 0, 0});
  GameObject* go = GameObject::Create("Fish", parent);
  go->transform()->setLocalPosition({1, 2, 0});
  go->SetActive(false);
  auto* m = go->AddComponent<MoveTweenAnim>();
  m->_moveMode = MoveTweenAnim::eMOVE_MODE::Left;
  // Replaces the 1000 units seen in the other tests as the flying distance.
  m->defaultValue = 10;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(go->transform()->position().x, -4);  // world 6, 10 to the left
  Advance(1);
  // World (6, 2, 0) is the original local (1, 2, 0) under a holder at x 5.
  EXPECT_EQ(go->transform()->position(), (Vector3{6, 2, 0}));
}

TEST_F(UiAnimTest, ScaleTweenAnimPopsInOnEveryShowingOrOnlyTheFirst) {
  for (bool once : {false, true}) {
    GameObject* go = Element({});
    auto* s = go->AddComponent<ScaleTweenAnim>();
    s->IsAnimOncePerSceneActive = once;
    s->DefaultScaleValue = {2, 2, 1};
    for (int showing = 0; showing < 3; ++showing) {
      go->SetActive(true);
      // In once mode only showing 0 pops; showings 1 and 2 appear at full scale straight away. A
      // pop starts from zero in x and y, while z keeps its final value of 1.
      bool pops = !once || showing == 0;
      EXPECT_EQ(go->transform()->localScale(), pops ? Vector3(0, 0, 1) : Vector3(2, 2, 1)) << once << showing;
      Advance(0.6);
      EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 1})) << once << showing;
      go->SetActive(false);
    }
    EXPECT_EQ(s->Animcount, once ? 1 : 3);
  }
}

TEST_F(UiAnimTest, LoopScaleTweenAnimStartsOnceTheDelayAfterTheLastSwitchOn) {
  GameObject* go = Element({});
  auto* l = go->AddComponent<LoopScaleTweenAnim>();
  l->_delay = 1;
  go->SetActive(true);
  Advance(0.5);
  go->SetActive(false);
  go->SetActive(true);
  // Now at 1.4 s. The first switch-on would have started the pulse at 1.0 s, the second is due at
  // 1.5 s, so nothing may run yet.
  Advance(0.9);  // the first switch-on's start would have come by now
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
  EXPECT_EQ(HashTween::CountOf(go), 0);
  Advance(0.35);
  EXPECT_EQ(HashTween::CountOf(go), 1);
  EXPECT_NEAR(go->transform()->localScale().x, 1.05f, 0.01f);  // 0.25 s into a 0.5 s linear swing
  // This is 0.75 s into the pulse: up to 1.1 at 0.5 s, then half way back down, so 1.05 again.
  Advance(0.5);
  EXPECT_NEAR(go->transform()->localScale().y, 1.05f, 0.01f);  // on its way back
  EXPECT_FLOAT_EQ(go->transform()->localScale().z, 1);
}

TEST_F(UiAnimTest, LoopScaleTweenAnimShownAgainRestsUntilItsDelayHasPassed) {
  GameObject* go = Element({});
  auto* l = go->AddComponent<LoopScaleTweenAnim>();
  l->_delay = 1;
  go->SetActive(true);
  // The pulse began at 1.0 s, so the scale is about 1.08 when the element is hidden; it must be
  // back at 1 during the new delay.
  Advance(1.6);  // pulsing
  go->SetActive(false);
  go->SetActive(true);
  Advance(0.5);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
}

TEST_F(UiAnimTest, FadeEffectHandlerFadesTheImageAlphaOnly) {
  struct Case {
    FadeEffectHandler::eFADE_MODE mode;
    float from, to;
  };
  for (Case c :
       {Case{FadeEffectHandler::eFADE_MODE::FadeIn, 0, 0.8f}, Case{FadeEffectHandler::eFADE_MODE::fadeOut, 1, 0.2f}}) {
    GameObject* go = Element({});
    Image* img = go->AddComponent<Image>();
    // The alpha of 0.5 matches neither start value, so the fade has to set its own: 0 for FadeIn,
    // 1 for fadeOut.
    img->setColor({0.2f, 0.4f, 0.6f, 0.5f});
    auto* f = go->AddComponent<FadeEffectHandler>();
    f->_fademode = c.mode;
    f->fadeAmount = c.to;
    f->fadeTime = 1;
    f->fadeDelay = 0.5f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(img->color().a, c.from);
    Advance(0.4);
    EXPECT_FLOAT_EQ(img->color().a, c.from);
    // At 1.0 s the 0.5 s delay is over and half of the 1 s fade is done: 0.4 for FadeIn (0 to
    // 0.8), 0.6 for fadeOut (1 to 0.2).
    Advance(0.6);  // half way
    EXPECT_NEAR(img->color().a, (c.from + c.to) / 2, 0.02f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(img->color().a, c.to);
    EXPECT_FLOAT_EQ(img->color().r, 0.2f);
    EXPECT_FLOAT_EQ(img->color().g, 0.4f);
    EXPECT_FLOAT_EQ(img->color().b, 0.6f);
  }
}

TEST_F(UiAnimTest, ValueScrollAnimCountsUpInWholeNumbersAndRestartsWhenAskedAgain) {
  GameObject* go = Element({});
  go->SetActive(true);
  Text* t = go->AddComponent<Text>();
  t->setText("score");
  auto* v = go->AddComponent<ValueScrollAnim>();
  v->ShowValue(99);
  Advance(0.9);
  // The count waits before it starts, and the old text stays until then.
  EXPECT_EQ(t->text(), "score");
  Advance(1.1);
  int mid = std::stoi(t->text());
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 99);
  // stoi stops at the first character that is not a digit, so only this comparison rules out a
  // fraction or trailing text.
  EXPECT_EQ(t->text(), std::to_string(mid));
  v->ShowValue(40);
  Advance(0.9);
  EXPECT_EQ(t->text(), std::to_string(mid));  // the old count is gone, the new one waits
  Advance(2.2);
  EXPECT_EQ(t->text(), "40");
}

TEST_F(UiAnimTest, LoadingAnimFollowsTheHandedOverSceneLoad) {
  // A game scene that takes four frames to build.
  struct SlowJob : SceneBuildJob {
    int steps = 0;
    // The fourth call reports completion, so progress passes through 0.25, 0.5, 0.75 and 1.
    bool Step() override { return ++steps == 4; }
    float progress() const override { return steps / 4.0f; }
  };
  world().scenes().AddScene("MainGame_New", [] { return std::make_unique<SlowJob>(); });
  GameObject* screen = GameObject::CreateUI("LoadingScreen");
  // The load replaces the active scene; the screen has to outlive that to show the last step.
  DontDestroyOnLoad(screen);
  screen->SetActive(false);
  Text* own = screen->AddComponent<Text>();
  own->setText("stale");
  auto* anim = screen->AddComponent<LoadingAnim>();
  anim->_progressBar = GameObject::CreateUI("Bar", screen)->AddComponent<Image>();
  anim->_LoadingText = GameObject::CreateUI("Percent", screen)->AddComponent<Text>();
  screen->SetActive(true);
  EXPECT_EQ(own->text(), "");
  EXPECT_EQ(std::string(anim->_crs.begin(), anim->_crs.end()), "Loading...");
  Frames(1);  // nothing handed over yet: the bar is left alone
  EXPECT_EQ(anim->_LoadingText->text(), "");

  LoadingAnim::_AsyncProcess = SceneLoader::LoadSceneAsync("MainGame_New");
  std::vector<std::string> shown;
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    // Repeated texts are recorded once, so the check is on their order and not on how many frames
    // one stays. Seven frames leave room beyond the four build steps.
    if (shown.empty() || shown.back() != anim->_LoadingText->text()) shown.push_back(anim->_LoadingText->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Loading.. 25%", "Loading.. 50%", "Loading.. 75%", "Loading.. 100%"}));
  EXPECT_TRUE(LoadingAnim::_AsyncProcess->isDone());
  EXPECT_FLOAT_EQ(anim->_progressBar->fillAmount(), 1);
}

TEST_F(UiAnimTest, LoadingAnimDotsComeAndGo) {
  GameObject* go = Element({});
  Text* t = go->AddComponent<Text>();
  auto* anim = go->AddComponent<LoadingAnim>();
  go->SetActive(true);
  anim->StartCoroutine(anim->showTxt());
  // The first text is taken before any time passes. Each 0.2 s then adds a dot, and after three
  // dots the cycle returns to one dot, not to the bare word.
  std::vector<std::string> seen = {t->text()};
  for (int i = 0; i < 7; ++i) {
    Advance(0.2);
    seen.push_back(t->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading.", "Loading..",
                                            "Loading...", "Loading."}));
  go->SetActive(false);  // the routine ends with the showing
  go->SetActive(true);
  // Five dot steps long, so a routine still running would have written to the cleared text.
  Advance(1);
  EXPECT_EQ(t->text(), "");
}

TEST_F(UiAnimTest, FullScreenControllerSwitchesOffAndOnOnlyOnTheFirstStart) {
  for (bool firstStart : {true, false}) {
    // The controller stores the key itself, so without this the state of one round would carry
    // into the next.
    PlayerPrefs::DeleteAll();
    if (!firstStart) PlayerPrefs::SetInt("EnableFullScreen", 1);
    auto* fs = GameObject::Create("App")->AddComponent<FullScreenController>();
    // On a first start, off is requested at once and on follows between 0.9 s and 1.1 s; with the
    // key already stored, nothing is requested.
    EXPECT_EQ(fs->fullScreenRequests(), firstStart ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_EQ(PlayerPrefs::GetInt("EnableFullScreen"), 1);
    Advance(0.9);
    EXPECT_EQ(fs->fullScreenRequests().size(), firstStart ? 1u : 0u);
    Advance(0.2);
    EXPECT_EQ(fs->fullScreenRequests(), firstStart ? (std::vector<bool>{false, true}) : std::vector<bool>{});
  }
}

}  // namespace
