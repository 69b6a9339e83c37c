// Enemies: they walk with their pin, and lava, thorns, bombs and gas defeat them; a boss at
// the enemy trigger loses the level.
#include <gtest/gtest.h>

#include "base/GameLayers.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSandbox.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemyTrigger.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"
#include "game/mechanisms/PinPuller.h"
#include "support/LevelFixture.h"

using namespace engine;
using BaseGame::GameManager;
using testing_support::CountNamed;

namespace {

class EnemyTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());
  }
  // A crab on a kinematic body that walks 3 units right and back for ever.
  Enemy* MakeEnemy(Vector2 at, const std::string& name = "Crab") {
    GameObject* go = GameObject::Create(name);
    go->setTag("Enemy");
    go->transform()->setPosition(at);
    go->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    go->AddComponent<BoxCollider2D>()->setSize({1, 1});
    auto* walk = go->AddComponent<TweenAnimation>();
    walk->endValue = {3, 0, 0};
    walk->relative = true;
    walk->duration = 2;
    walk->ease = Ease::Linear;
    walk->loops = -1;
    walk->loopType = LoopType::Yoyo;
    GameObject* normal = GameObject::Create("normal", go);
    normal->AddComponent<SpriteRenderer>()->setSprite(Sprite::Find("circle"));
    GameObject* sad = GameObject::Create("sad", go);
    sad->AddComponent<SpriteRenderer>()->setSprite(Sprite::Find("triangle"));
    GameObject::Create("eye", sad)->AddComponent<SpriteRenderer>();
    auto* e = go->AddComponent<Enemy>();
    e->normal = normal;
    e->sad = sad;
    return e;
  }
  static GameObject* Falling(const std::string& name, Vector2 at, const std::string& tag = "Untagged", int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->setTag(tag);
    g->setLayer(layer);
    g->transform()->setPosition(at);
    g->AddComponent<Rigidbody2D>()->setGravityScale(2);
    g->AddComponent<CircleCollider2D>()->setRadius(0.2f);
    return g;
  }
  static GameObject* Gas(Vector2 at, bool poison = true) { return testing_support::StillGas(at, poison); }
  static bool Defeated(Enemy* e) { return !e->normal->activeSelf() && e->sad->activeSelf(); }
  static int BurnTweens(Enemy* e) {
    int n = 0;
    for (auto& ch : e->sad->children()) n += Tween::CountOf(ch->GetComponent<SpriteRenderer>());
    return n + Tween::CountOf(e->sad->GetComponent<SpriteRenderer>());
  }
  int Fails() { return eng().platform().sandbox().vibrations(); }
  void GoLive() { Advance(1.1); }
};

// The walk plays while the pin is in and holds where it is while the pin is out; during a
// pause the walk is left as it was, whatever the pin does.
TEST_F(EnemyTest, TheWalkFollowsTheLinkedPin) {
  GameObject* pinGo = GameObject::Create("Pin");
  auto* pin = pinGo->AddComponent<PinPuller>();
  Enemy* crab = MakeEnemy({-3, 2});
  crab->pinLinked = pin;
  auto x = [&] { return crab->transform()->position().x; };
  GoLive();
  EXPECT_FLOAT_EQ(x(), -3) << "switched off: it stands still";
  EXPECT_TRUE(crab->normal->activeSelf());
  EXPECT_FALSE(crab->sad->activeSelf());

  pin->_switch = true;
  Advance(0.5);
  float walked = x();
  EXPECT_NEAR(walked, -3 + 0.75f, 0.06f);
  pin->_switch = false;
  Advance(0.5);
  EXPECT_FLOAT_EQ(x(), walked);
  pin->_switch = true;
  Advance(0.5);
  EXPECT_NEAR(x(), walked + 0.75f, 0.06f) << "it goes on from where it stopped";

  GameManager::isPause = true;
  pin->_switch = false;
  float before = x();
  Advance(0.5);
  EXPECT_GT(x(), before + 0.5f) << "a pause neither pauses nor plays the walk";
}

// Lava and thorns burn the enemy and remove it 4 s later; a bomb goes off and takes both a
// second later. Lava is consumed, a thorn is not. Each stops the walk for good.
TEST_F(EnemyTest, LavaThornsAndBombsDefeatIt) {
  struct Case {
    const char* name;
    const char* tag;
    int layer;
    const char* effect;
    float removal;
    bool otherStays;  // through the removal
  };
  const Case cases[] = {
      {"lava", "Untagged", GameLayers::lava, testing_support::kLavaFx, 4, false},
      {"thorn", "Thorn", 0, testing_support::kLavaFx, 4, true},
      {"bomb", "Bomb", 0, testing_support::kBlastFx, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLevel(options);
    GoLive();
    Enemy* crab = MakeEnemy({0, 2});
    Ref<GameObject> enemy(crab->gameObject());
    Ref<GameObject> other(Falling(c.name, {0, 3.2f}, c.tag, c.layer));
    Frames(1);
    ASSERT_GT(RunUntil([&] { return crab->burnStarted; }, 2), 0);
    EXPECT_TRUE(Defeated(crab));
    EXPECT_EQ(CountNamed(c.effect), 1);
    EXPECT_EQ(BurnTweens(crab), 2) << "every sprite of the sad look pulses";
    EXPECT_EQ(Tween::CountOf(crab->gameObject()), 0) << "the walk is killed";
    Frames(1);
    EXPECT_EQ(static_cast<bool>(other), c.otherStays || c.layer != GameLayers::lava) << "only lava goes at once";
    Advance(c.removal - 0.1);
    EXPECT_TRUE(enemy);
    Advance(0.15);
    EXPECT_FALSE(enemy);
    EXPECT_EQ(static_cast<bool>(other), c.otherStays);
  }
}

// A defeated enemy still reacts to later contacts but burns once.
TEST_F(EnemyTest, ItBurnsOnce) {
  GoLive();
  Enemy* crab = MakeEnemy({0, 2});
  Falling("lava", {0, 3.2f}, "Untagged", GameLayers::lava);
  Falling("lava", {0, 4.5f}, "Untagged", GameLayers::lava);
  Advance(1.5);
  EXPECT_EQ(CountNamed("lava"), 0) << "both drops were consumed";
  EXPECT_EQ(BurnTweens(crab), 2);
}

// Plain hits: two leave the enemy as it was, the third defeats it; the enemy goes a second
// later and the gas a second after that. Systems without poison do not count.
TEST_F(EnemyTest, ThreePlainGasHitsKill) {
  GoLive();
  Enemy* crab = MakeEnemy({0, 2});
  crab->normalHitEnabled = true;
  Ref<GameObject> enemy(crab->gameObject());
  GameObject* splash = Gas({3, 3}, false);
  Ref<GameObject> gas(Gas({0, 4}));
  for (int i = 0; i < 3; ++i) crab->OnParticleCollision(splash);
  crab->OnParticleCollision(gas.get());
  crab->OnParticleCollision(gas.get());
  EXPECT_EQ(crab->hits, 2);
  EXPECT_FALSE(Defeated(crab));
  EXPECT_EQ(BurnTweens(crab), 0);
  crab->OnParticleCollision(gas.get());
  EXPECT_TRUE(Defeated(crab));
  EXPECT_EQ(BurnTweens(crab), 2);
  crab->OnParticleCollision(gas.get());
  EXPECT_EQ(BurnTweens(crab), 2);
  Advance(0.9);
  EXPECT_TRUE(enemy);
  Advance(0.15);
  EXPECT_FALSE(enemy);
  EXPECT_TRUE(gas);
  Advance(0.9);
  EXPECT_TRUE(gas);
  Advance(0.15);
  EXPECT_FALSE(gas);
}

// Per particle: one real gas particle reaching the enemy defeats it and is used up.
TEST_F(EnemyTest, OneGasParticleNearTheContactKills) {
  GoLive();
  Enemy* crab = MakeEnemy({0, 2});
  Ref<GameObject> enemy(crab->gameObject());
  GameObject* g = Gas({0, 4});
  g->transform()->setEulerAngles({0, 0, 180});  // emits downward
  auto* ps = g->GetComponent<ParticleSystem>();
  ps->main.startSpeed = 6;
  ps->main.startLifetime = 3;
  ps->main.startSize = 0.1f;
  ps->shape.angle = 0;
  ps->shape.radius = 0.01f;
  ps->collision.enabled = true;
  ps->collision.lifetimeLoss = 0;  // the bounce alone would leave it alive
  ps->Emit(1);
  ASSERT_GT(RunUntil([&] { return crab->hits > 0; }, 1), 0);
  EXPECT_EQ(crab->hits, 1);
  EXPECT_TRUE(Defeated(crab));
  EXPECT_EQ(crab->gasObj.get(), g);
  EXPECT_EQ(ps->particleCount(), 0) << "the particle that got through vanished";
  Advance(1.1);
  EXPECT_FALSE(enemy);
}

// Only a boss fails the level, even once it is won; a boss with two colliders fails it once.
TEST_F(EnemyTest, ABossAtTheTriggerFailsTheLevel) {
  GoLive();
  GameObject* zone = GameObject::Create("EnemyZone");
  zone->transform()->setPosition({0, 0});
  auto* box = zone->AddComponent<BoxCollider2D>();
  box->setSize({4, 1});
  box->setIsTrigger(true);
  zone->AddComponent<EnemyTrigger>();
  GameManager::gameActive = false;  // as a won level leaves it

  Falling("Crab", {0, 2});
  Advance(1);
  EXPECT_EQ(Fails(), 0);
  EXPECT_EQ(CountNamed(testing_support::kLavaFx), 0);

  GameObject* boss = Falling("BigBoss", {0, 2});
  boss->AddComponent<BoxCollider2D>()->setSize({0.4f, 0.4f});
  ASSERT_GT(RunUntil([&] { return Fails() > 0; }, 2), 0);
  EXPECT_EQ(CountNamed(testing_support::kLavaFx), 1);
  Advance(1);
  EXPECT_EQ(Fails(), 1);
  EXPECT_TRUE(PageShown(1));
}

}  // namespace
