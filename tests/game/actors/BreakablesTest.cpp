// Stones, glass, wood and bombs through real physics.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Bomb.h"
#include "game/actors/Stone.h"
#include "game/actors/Wood.h"
#include "support/LevelFixture.h"

using namespace engine;
using testing_support::CountNamed;

namespace {

class BreakablesTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());
    Advance(1.1);
  }
  static ParticleSystem* Bits(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->SetActive(false);  // set up before it wakes
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    ps->main.duration = 0.5f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 5, 1, 0.01f}};
    g->SetActive(true);
    return ps;
  }
  static Stone* MakeStone(Vector2 at) {
    GameObject* go = GameObject::Create("Stone");
    go->setTag("Stone");
    go->transform()->setPosition(at);
    go->AddComponent<Rigidbody2D>()->setGravityScale(2);
    go->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    go->AddComponent<SpriteRenderer>()->setSprite(Sprite::Find("circle"));
    Bits("StoneBits", go);
    return go->AddComponent<Stone>();
  }
  static GameObject* Pane(const std::string& name, Vector2 at, const std::string& tag) {
    GameObject* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform()->setPosition(at);
    go->AddComponent<BoxCollider2D>()->setSize({3, 0.3f});
    go->AddComponent<SpriteRenderer>()->setSprite(Sprite::Find("square"));
    Bits("Shards", go);
    return go;
  }
  static GameObject* Floor(Vector2 at, float width = 6) {
    GameObject* f = GameObject::Create("floor");
    f->transform()->setPosition(at);
    f->AddComponent<BoxCollider2D>()->setSize({width, 0.4f});
    return f;
  }
  static Bomb* MakeBomb(Vector2 at, bool selfBlast) {
    GameObject* go = GameObject::Create("Bomb");
    go->setTag("Bomb");
    go->transform()->setPosition(at);
    go->AddComponent<Rigidbody2D>()->setGravityScale(2);
    go->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    auto* b = go->AddComponent<Bomb>();
    b->selfBlastEnable = selfBlast;
    return b;
  }
};

// The glass shatters on impact (shards, no looks, no collider) and goes 2 s later; the stone
// falls on, starts its own particles 0.25 s before it goes 1 s after the impact, and those
// stay in the level 1.5 s longer.
TEST_F(BreakablesTest, AStoneShattersGlassAndBreaksASecondLater) {
  GameObject* glass = Pane("Glass", {0, 1}, "Glass");
  Ref<GameObject> glassRef(glass);
  Stone* stone = MakeStone({0, 2.5f});
  Ref<GameObject> stoneRef(stone->gameObject());
  Ref<ParticleSystem> bits(stone->GetComponentInChildren<ParticleSystem>());
  auto* hitBox = glass->GetComponent<BoxCollider2D>();
  ASSERT_GT(RunUntil([&] { return !hitBox->enabled(); }, 2), 0);
  EXPECT_FALSE(glass->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(glass->FindChild("Shards")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(stone->breaking());
  EXPECT_EQ(stone->particles.get(), bits.get());

  Advance(0.7);
  EXPECT_FALSE(bits->isPlaying());
  EXPECT_TRUE(bits->transform()->parent() == stone->transform());
  Advance(0.1);  // 0.8 s after the impact
  EXPECT_TRUE(bits->isPlaying());
  EXPECT_EQ(bits->transform()->parent(), nullptr) << "left in place, at the level's top like the stone";
  Vector3 left = bits->transform()->position();
  EXPECT_TRUE(stoneRef);
  Advance(0.25);  // 1.05 s
  EXPECT_FALSE(stoneRef);
  EXPECT_TRUE(bits);
  EXPECT_EQ(bits->transform()->position(), left);
  EXPECT_TRUE(glassRef);
  Advance(1.0);  // 2.05 s
  EXPECT_FALSE(glassRef);
  EXPECT_TRUE(bits);
  Advance(0.5);  // 2.55 s: 1.5 s after the stone went
  EXPECT_FALSE(bits);
}

// Glass set in wood shatters but the stone stays whole.
TEST_F(BreakablesTest, GlassInWoodShattersAndTheStoneStays) {
  GameObject* pane = Pane("Glass wood 2", {0, 1}, "Untagged");
  Stone* stone = MakeStone({0, 2.5f});
  Ref<GameObject> stoneRef(stone->gameObject());
  Floor({0, -2});
  ASSERT_GT(RunUntil([&] { return !pane->GetComponent<BoxCollider2D>()->enabled(); }, 2), 0);
  EXPECT_FALSE(stone->breaking());
  Advance(3);
  EXPECT_TRUE(stoneRef);
  EXPECT_LT(stone->transform()->position().y, -1) << "it fell through onto the floor";
}

// The plank falls from under the stone, and the stone breaks 2 s after landing on it.
TEST_F(BreakablesTest, AStoneOnWoodDropsThePlankAndBreaks) {
  GameObject* plank = GameObject::Create("Plank");
  plank->transform()->setPosition({0, 1});
  auto* body = plank->AddComponent<Rigidbody2D>();
  body->setBodyType(RigidbodyType2D::Kinematic);
  plank->AddComponent<BoxCollider2D>()->setSize({3, 0.3f});
  plank->AddComponent<Wood>();
  Stone* stone = MakeStone({0, 2.5f});
  Ref<GameObject> stoneRef(stone->gameObject());
  ASSERT_GT(RunUntil([&] { return stone->breaking(); }, 2), 0);
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
  Advance(0.5);
  EXPECT_LT(plank->transform()->position().y, 0.8f) << "the plank falls";
  Advance(1.4);
  EXPECT_TRUE(stoneRef);
  Advance(0.15);
  EXPECT_FALSE(stoneRef);
}

// Each blow starts its own break, so a stone that lands on wood and then hits glass breaks
// at the earlier of the two times; its particles start once, 0.25 s before it goes.
TEST_F(BreakablesTest, AStoneHitTwiceBreaksAtTheEarlierTime) {
  struct Case {
    float first, gap, second;
    double goneAt;  // seconds after the first blow
  };
  for (Case c : {Case{2, 0.5f, 1, 1.5}, Case{1, 0.2f, 2, 1.0}, Case{2, 0.3f, 2, 2.0}}) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second) + " after " + std::to_string(c.gap));
    Stone* stone = MakeStone({0, 2.5f});
    stone->GetComponent<Rigidbody2D>()->setGravityScale(0);
    Ref<GameObject> stoneRef(stone->gameObject());
    Ref<ParticleSystem> bits(stone->GetComponentInChildren<ParticleSystem>());
    Frames(1);
    stone->Break(c.first);
    Advance(c.gap);
    stone->Break(c.second);
    int starts = 0;
    bool was = false;
    double t = c.gap;
    for (; stoneRef && t < 3; t += 1.0 / 60) {
      Frames(1);
      bool now = bits && bits->isPlaying();
      starts += now && !was;
      was = now;
    }
    EXPECT_NEAR(t, c.goneAt, 0.05);
    EXPECT_EQ(starts, 1);
    Advance(2);
  }
}

// A pin knocks a stone along its own right direction; other objects do not.
TEST_F(BreakablesTest, APinKnocksTheStoneAlong) {
  for (bool isPin : {true, false}) {
    SCOPED_TRACE(isPin);
    GameObject* pin = Floor({0, 1}, 3);
    pin->setTag(isPin ? "Pin" : "Untagged");
    Stone* stone = MakeStone({0, 1.8f});
    stone->transform()->setEulerAngles({0, 0, 180});  // its right points left
    auto* body = stone->GetComponent<Rigidbody2D>();
    body->setFreezeRotation(true);
    double t = RunUntil([&] { return body->velocity().x < -1; }, 1);
    if (isPin) {
      EXPECT_LT(t, 0.5);
      EXPECT_NEAR(body->velocity().x, -stone->velocityOnHit, 0.3f);
    } else {
      EXPECT_NEAR(body->velocity().x, 0, 0.05f);
    }
    Destroy(pin);
    Destroy(stone->gameObject());
    Frames(1);
  }
}

// Two bombs that touch go 1 s later, each putting a blast on the other; a bomb whose own
// switch is off leaves the blast to the other.
TEST_F(BreakablesTest, BombsBlowEachOtherUp) {
  struct Case {
    bool lower, upper;
    int blasts;
  };
  for (Case c : {Case{true, true, 2}, Case{true, false, 1}, Case{false, false, 0}}) {
    SCOPED_TRACE(c.blasts);
    GameObject* floor = Floor({0, 0});
    Ref<GameObject> lower(MakeBomb({0, 0.5f}, c.lower)->gameObject());
    Ref<GameObject> upper(MakeBomb({0, 1.5f}, c.upper)->gameObject());
    RunUntil([&] { return CountNamed(testing_support::kBlastFx) > 0; }, 1);
    Frames(1);
    EXPECT_EQ(CountNamed(testing_support::kBlastFx), c.blasts);
    Advance(0.9);
    EXPECT_TRUE(lower && upper);
    Advance(0.15);
    EXPECT_EQ(!lower, c.blasts > 0);
    EXPECT_EQ(!upper, c.blasts > 0);
    for (GameObject* g : {floor, lower.get(), upper.get()})
      if (g) Destroy(g);
    Advance(0.6);  // the blasts play out
  }
}

// A lava drop reaching a bomb is swallowed; the bomb stays and nothing blows up.
TEST_F(BreakablesTest, ABombSwallowsLava) {
  Floor({0, 0});
  Bomb* bomb = MakeBomb({0, 0.5f}, true);
  Ref<GameObject> bombRef(bomb->gameObject());
  GameObject* lava = GameObject::Create("lava");
  lava->setLayer(11);
  lava->transform()->setPosition({0, 1.5f});
  lava->AddComponent<Rigidbody2D>();
  lava->AddComponent<CircleCollider2D>()->setRadius(0.15f);
  Ref<GameObject> drop(lava);
  ASSERT_GT(RunUntil([&] { return !drop; }, 1), 0);
  Advance(2);
  EXPECT_TRUE(bombRef);
  EXPECT_EQ(CountNamed(testing_support::kBlastFx), 0);
}

}  // namespace
