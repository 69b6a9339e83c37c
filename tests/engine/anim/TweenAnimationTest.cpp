// The scene tween component: played and paused by game code, ended by kills.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/EngineRegistry.h"
#include "engine/anim/TweenAnimation.h"

using namespace engine;

namespace {

using TweenAnimationTest = anim_test::AnimFixture;

TweenAnimation* Patrol(GameObject* go, bool autoPlay) {
  auto* a = go->AddComponent<TweenAnimation>();
  a->kind = TweenAnimation::Kind::LocalMove;
  a->endValue = {4, 0, 0};
  a->relative = true;
  a->duration = 1;
  a->ease = Ease::Linear;
  a->loops = -1;
  a->loopType = LoopType::Yoyo;
  a->autoPlay = autoPlay;
  return a;
}

TEST_F(TweenAnimationTest, PauseAndPlayResumeFromWhereItStopped) {
  GameObject* enemy = GameObject::Create("enemy");
  enemy->transform()->setLocalPosition({1, 0, 0});
  TweenAnimation* a = Patrol(enemy, true);
  Advance(0.5);  // the first frame starts it; it runs from then
  EXPECT_TRUE(a->IsPlaying());
  float x = enemy->transform()->localPosition().x;
  EXPECT_NEAR(x, 3, 0.1);
  a->Pause();
  Advance(1);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FLOAT_EQ(enemy->transform()->localPosition().x, x);
  a->Play();
  Frames(1);
  EXPECT_NEAR(enemy->transform()->localPosition().x, x + 4.0f / 60, 1e-4) << "no jump on resume";
  // 31 frames of running so far; 90 more reach the far end, come back and set out again,
  // exactly as if the pause had never happened.
  Advance(1.5);
  EXPECT_NEAR(enemy->transform()->localPosition().x, 1 + 4.0 / 60, 1e-3);
  EXPECT_TRUE(a->IsPlaying());
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsForPlay) {
  GameObject* enemy = GameObject::Create("enemy");
  TweenAnimation* a = Patrol(enemy, false);
  Advance(1);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FLOAT_EQ(enemy->transform()->localPosition().x, 0);
  a->Play();
  Advance(0.5);
  EXPECT_NEAR(enemy->transform()->localPosition().x, 2, 1e-3);
}

TEST_F(TweenAnimationTest, KillingTheObjectsTweensEndsItUntilRestart) {
  GameObject* enemy = GameObject::Create("enemy");
  TweenAnimation* a = Patrol(enemy, true);
  Advance(0.5);
  EXPECT_EQ(Tween::Kill(enemy, false), 1);
  float x = enemy->transform()->localPosition().x;
  // Game code keeps asking it to play every frame; a defeated enemy must not walk again.
  for (int i = 0; i < 30; ++i) {
    a->Play();
    Frames(1);
  }
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FLOAT_EQ(enemy->transform()->localPosition().x, x);

  a->Restart();
  EXPECT_FLOAT_EQ(enemy->transform()->localPosition().x, 0);  // back where it first started
  Advance(0.25);
  EXPECT_NEAR(enemy->transform()->localPosition().x, 1, 1e-3);
}

TEST_F(TweenAnimationTest, CopiesOfATemplateTweenOnTheirOwn) {
  GameObject* templ = GameObject::Create("coinTemplate");
  templ->SetActive(false);
  auto* a = templ->AddComponent<TweenAnimation>();
  a->kind = TweenAnimation::Kind::Scale;
  a->endValue = {2, 2, 2};
  a->duration = 1;
  a->ease = Ease::Linear;
  GameObject* copy = Instantiate(templ);
  copy->SetActive(true);
  Advance(0.5);
  EXPECT_NEAR(copy->transform()->localScale().x, 1.5, 0.02);
  EXPECT_FLOAT_EQ(templ->transform()->localScale().x, 1);
}

TEST_F(TweenAnimationTest, RegisteredWithItsDesignerFields) {
  RegisterEngineComponents();
  const ComponentInfo* info = ComponentRegistry::Find("TweenAnimation");
  ASSERT_NE(info, nullptr);
  bool sawKind = false, sawEase = false;
  for (auto& f : info->fields) {
    if (f.name == "kind") sawKind = !f.type->enumNames.empty();
    if (f.name == "ease") sawEase = f.type->enumNames.size() >= static_cast<size_t>(kEaseCount);
  }
  EXPECT_TRUE(sawKind);
  EXPECT_TRUE(sawEase);
  EXPECT_NE(ComponentRegistry::Find("Animator"), nullptr);
}

}  // namespace
