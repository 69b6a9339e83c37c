// Drops: grids and streams, lava against water, lava-swallowing areas, and gas.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actors/Fish.h"
#include "game/levels/GameManager.h"
#include "game/liquids/GasPoison.h"
#include "game/liquids/LavaDestroyer.h"
#include "game/liquids/LavaParticle.h"
#include "game/liquids/WaterCollision.h"
#include "game/liquids/WaterCreator.h"
#include "sound/SoundManager.h"
#include "support/LevelFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Exercises liquid drops in the running physics world: how creators lay them out in grids or
// stream them from a pipe, and how lava, lava-swallowing areas and gas remove them. The helpers
// build creators, drops, floors and gas emitters, and the tests finish setting their fields before
// the first frame, when the components start. Tests then run frames or simulated seconds and look
// at child counts, effect objects counted by name and the clip on the second sound channel. A Ref
// turns false once its object is destroyed, which is how removal is observed.
class LiquidsTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel(testing_support::LevelOptions::Dry());
  }
  GameObject* Template(const std::string& name) { return scene.templates->FindChild(name); }
  // Returns a grid creator that has not started yet, so a caller can still change its gravity, gas
  // or pipe fields until the next frame. The 0.3 scale shrinks the one-unit cells to 0.3 in the
  // world.
  WaterCreator* Creator(WaterCreator::liquidType kind, int rows, int columns) {
    GameObject* go = GameObject::Create("Creator");
    go->transform()->setPosition({-4, 8});
    go->transform()->setLocalScale({0.3f, 0.3f, 1});
    auto* c = go->AddComponent<WaterCreator>();
    c->_liquidType = kind;
    c->rows = rows;
    c->columns = columns;
    c->isPipe = false;
    c->waterParticle = Template(kind == WaterCreator::liquidType::water ? "WaterDrop" : "LavaDrop");
    return c;
  }
  // Layer 11 makes lava and adds LavaParticle; water is made on layer 9. Water drops get no
  // WaterCollision here, so gas leaves them alone unless a test adds it.
  static GameObject* Drop(int layer, Vector2 at, float gravity = 4) {
    GameObject* d = GameObject::Create(layer == 11 ? "lava" : "water");
    d->setLayer(layer);
    d->transform()->setPosition(at);
    d->AddComponent<Rigidbody2D>()->setGravityScale(gravity);
    d->AddComponent<CircleCollider2D>()->setRadius(0.15f);
    if (layer == 11) d->AddComponent<LavaParticle>();
    return d;
  }
  // The box is 0.4 thick, so its top lies 0.2 above the centre. A floor centred at y = -0.2 has
  // its top at 0, and a drop of radius 0.15 rests on it at y = 0.15.
  static GameObject* Floor(Vector2 center, float width) {
    GameObject* f = GameObject::Create("floor");
    f->transform()->setPosition(center);
    f->AddComponent<BoxCollider2D>()->setSize({width, 0.4f});
    return f;
  }
  // A gas emitter pointing down at `target`, hitting water only.
  static GameObject* Gas(Vector2 target) {
    GameObject* g = GameObject::Create("Gas");
    g->transform()->setPosition(target + Vector2{0, 2});
    g->transform()->setEulerAngles({0, 0, 180});
    auto* ps = g->AddComponent<ParticleSystem>();
    // Speed 8 for 2 s carries a particle up to 16 units, well past the target 2 units below.
    ps->main.startSpeed = 8;
    ps->main.startLifetime = 2;
    ps->main.startSize = 0.1f;
    ps->shape.angle = 0;
    ps->shape.radius = 0.05f;
    ps->emission.rateOverTime = 30;
    ps->collision.enabled = true;
    // A bit mask of layers: bit 9 is water, so floors and lava do not stop the gas.
    ps->collision.collidesWith = 1 << 9;
    // A hit costs the whole lifetime, so a particle ends at the first drop it meets.
    ps->collision.lifetimeLoss = 1;
    g->AddComponent<GasPoison>();
    return g;
  }
};

TEST_F(LiquidsTest, WaterGridsLayOutOneDropPerCellWithTheirGravity) {
  auto* c = Creator(WaterCreator::liquidType::water, 3, 4);
  c->GScale = 2;
  c->isGasLevel = true;
  auto* dry = Creator(WaterCreator::liquidType::water, 1, 2);
  Time::setTimeScale(0);  // the drops stay where they were made
  Frames(1);
  GameObject* go = c->gameObject();
  ASSERT_EQ(go->childCount(), 12);
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 4; ++col) {
      // Children come row by row, so child 5 is row 1, column 1. Rows go down from the creator,
      // hence the negative y below.
      GameObject* d = go->child(r * 4 + col);
      EXPECT_EQ(d->transform()->localPosition(), Vector3(float(col), float(-r), 0));
      EXPECT_FLOAT_EQ(d->GetComponent<Rigidbody2D>()->gravityScale(), 20);
      EXPECT_NE(d->GetComponent<WaterCollision>(), nullptr);
      EXPECT_EQ(d->layer(), 9);
    }
  EXPECT_NEAR(go->child(5)->transform()->position().x, -4 + 0.3f, 1e-5) << "0.3 apart under the scaled creator";
  EXPECT_EQ(dry->gameObject()->child(0)->GetComponent<WaterCollision>(), nullptr) << "not a gas level";
}

// A grid too big for a level (a slip in rows or columns) makes no drops and says which limit
// it passed, instead of stalling the level while it makes them.
TEST_F(LiquidsTest, GridsOverTheirLimitsMakeNoDropsAndSayWhy) {
  std::vector<std::string> errors;
  // The sink still receives messages while the log is quiet, and the checks below rely on that.
  Log::SetSink([&](Log::Level l, std::string_view m) {
    if (l == Log::Level::Error) errors.emplace_back(m);
  });
  Log::SetQuiet(true);
  Time::setTimeScale(0);
  struct Case {
    std::vector<std::pair<int, int>> grids;  // rows, columns of the grids of one level
    bool made;
    const char* expect;
  };
  // The INT_MAX cases need a product wider than int: wrapped to 32 bits, INT_MAX x 2 would be -2
  // and INT_MAX x INT_MAX would be 1, both under the limit. 25 x 20 is exactly 500 and still
  // allowed. In the last case each grid is within its own limit, but 500 + 500 + 1 passes the
  // level's 1000.
  const Case cases[] = {
      {{{300, 300}}, false, "has 300 x 300 drops, over the limit of 500 drops per grid"},
      {{{INT_MAX, 2}}, false, "over the limit of 500 drops per grid"},
      {{{INT_MAX, INT_MAX}}, false, "over the limit of 500 drops per grid"},
      {{{25, 20}}, true, ""},
      {{{25, 20}, {25, 20}, {1, 1}}, false, "1001 drops together, over the limit of 1000 drops per level"},
  };
  for (const Case& c : cases) {
    errors.clear();
    GameObject* level = GameObject::Create("Level");
    std::vector<WaterCreator*> made;
    for (auto [rows, columns] : c.grids) {
      made.push_back(Creator(WaterCreator::liquidType::water, rows, columns));
      // The shared parent makes these the grids of one level. They are all in place before the
      // frame runs, so even the first 500-drop grid must stay empty when the total is too high.
      made.back()->gameObject()->SetParent(level, false);
    }
    Frames(1);
    for (WaterCreator* w : made) EXPECT_EQ(w->gameObject()->childCount() > 0, c.made) << c.expect;
    if (!c.made) {
      ASSERT_FALSE(errors.empty()) << c.expect;
      EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    }
    Destroy(level);
    // Lets the destruction finish, so that these grids do not add to the next case's total.
    Frames(1);
  }
  Log::SetQuiet(false);
  // The sink writes to the local errors vector, so it must not outlive this test.
  Log::SetSink(nullptr);
}

// The decoration goes on the middle column at three quarters of the rows, the smoke on the
// middle of the top row.
TEST_F(LiquidsTest, LavaGridsDecorateTwoDrops) {
  GameObject* glow = GameObject::Create("Glow", scene.templates);
  GameObject* smoke = GameObject::Create("Smoke", scene.templates);
  struct Case {
    int rows, columns, glowRow, smokeRow, column;
  };
  // The divisions drop the remainder. 4 x 6 puts the glow at row 4 * 3 / 4 = 3 and column 6 / 2 =
  // 3; one row gives 3 / 4 = 0, so glow and smoke share a drop; 8 x 1 gives row 6, column 0.
  for (Case k : {Case{4, 6, 3, 0, 3}, Case{1, 5, 0, 0, 2}, Case{8, 1, 6, 0, 0}}) {
    auto* c = Creator(WaterCreator::liquidType::lava, k.rows, k.columns);
    c->lavaParticleRef = glow;
    c->lavaSmokeRef = smoke;
    Frames(1);
    GameObject* go = c->gameObject();
    for (int r = 0; r < k.rows; ++r)
      for (int col = 0; col < k.columns; ++col) {
        GameObject* d = go->child(r * k.columns + col);
        // The copies keep their template's name, so they can be looked up by it.
        bool hasGlow = d->FindChild("Glow") != nullptr, hasSmoke = d->FindChild("Smoke") != nullptr;
        EXPECT_EQ(hasGlow, r == k.glowRow && col == k.column) << k.rows << "x" << k.columns << " " << r << "," << col;
        EXPECT_EQ(hasSmoke, r == k.smokeRow && col == k.column) << k.rows << "x" << k.columns << " " << r << "," << col;
        EXPECT_FLOAT_EQ(d->GetComponent<Rigidbody2D>()->gravityScale(), 4);
      }
    if (GameObject* g = go->child(k.glowRow * k.columns + k.column)->FindChild("Glow")) {
      EXPECT_EQ(g->transform()->localPosition(), Vector3(0, 0, 0));
    }
    Destroy(go);
    Frames(1);
  }
}

TEST_F(LiquidsTest, StreamsSpawnADropEveryFifthOfASecond) {
  GameObject* container = GameObject::Create("Stream");
  auto* c = Creator(WaterCreator::liquidType::water, 0, 0);
  c->isPipe = true;
  c->waterContainer = container;
  c->transform()->setPosition({2, 5});
  double t = RunUntil([&] { return container->childCount() > 0; }, 1);
  EXPECT_NEAR(t, 0.2, 1.5 / 60);
  GameObject* first = container->child(0);
  // Stream drops hang under the container, so the creator's 0.3 scale does not reach them.
  EXPECT_EQ(first->transform()->localScale(), Vector3(2.5f, 2.5f, 2.5f));
  EXPECT_FLOAT_EQ(first->GetComponent<Rigidbody2D>()->gravityScale(), 1);
  EXPECT_NEAR(first->transform()->position().y, 5, 0.05f) << "placed at the pipe mouth";
  Advance(1.0);
  // The first drop plus five more in the following second.
  EXPECT_EQ(container->childCount(), 6);
  Ref<GameObject> firstRef(first);
  // Brings the first drop's age to about 4.95 s; the 0.1 s after that takes it past five.
  Advance(3.95);
  EXPECT_TRUE(firstRef) << "a stream drop lives five seconds";
  Advance(0.1);
  EXPECT_FALSE(firstRef);
  c->setEnabled(false);  // the pipe goal stops the stream
  int n = container->childCount();
  Advance(1);
  // A running stream would replace the drops that expire, about five a second, and hold the count
  // steady. A lower count shows that spawning stopped while the old drops still timed out.
  EXPECT_LT(container->childCount(), n);
}

// Runs the same setup with half-second frames, longer than the 0.2 s between stream drops.
class LongFrameTest : public LiquidsTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which brings up the world that uses it.
    config_.headlessFrameTime = 0.5f;
    LiquidsTest::SetUp();
    // The clock exists only after the base SetUp. The higher maximum lets a 0.5 s frame count in
    // full.
    world().clock().setMaximumDeltaTime(1);
  }
};

TEST_F(LongFrameTest, LongFramesStillSpawnOneStreamDropEach) {
  GameObject* container = GameObject::Create("Stream");
  auto* c = Creator(WaterCreator::liquidType::water, 0, 0);
  c->isPipe = true;
  c->waterContainer = container;
  // A 0.5 s frame spans two and a half spawn intervals, yet it yields one drop: the stream does
  // not catch up on missed ones.
  Frames(1);  // starts, and its first frame is already long enough
  EXPECT_EQ(container->childCount(), 1);
  Frames(3);
  EXPECT_EQ(container->childCount(), 4);
}

// Lava that touches water: a hiss effect at the water drop, and both drops go a second later.
TEST_F(LiquidsTest, LavaAndWaterNeutraliseEachOther) {
  Floor({3, -0.2f}, 3);
  // The centres are 0.3 apart, twice the radius, so the two drops lie side by side and the lava
  // falling at x = 3 lands between them and touches both.
  Ref<GameObject> left(Drop(9, {2.85f, 0.15f})), right(Drop(9, {3.15f, 0.15f}));
  Advance(0.2);
  Ref<GameObject> lava(Drop(11, {3, 1.2f}));
  double t = RunUntil([] { return testing_support::CountNamed(testing_support::kLavaWaterFx) > 0; }, 1);
  ASSERT_LT(t, 1.0);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kLavaWaterFx), 2) << "one per water drop touched";
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE2.get()), "s2_1");
  // The removal delay runs from the contact: all three drops remain at 0.9 s and are gone at 1.05
  // s.
  Advance(0.9);
  EXPECT_TRUE(left && right && lava);
  Advance(0.15);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_FALSE(lava);
}

TEST_F(LiquidsTest, TheHissWaitsForABusySecondChannelAndLavaIgnoresOtherThings) {
  Floor({3, -0.2f}, 3);
  Ref<GameObject> water(Drop(9, {3, 0.15f}));
  // 0.35 is half the floor's thickness plus the drop's radius, so the lava starts out resting on
  // the floor made in the next line.
  Ref<GameObject> lavaOnFloor(Drop(11, {0, -0.2f + 0.35f}));
  Floor({0, -0.2f}, 1);
  Advance(0.3);
  scene.sound->PlaySource2Clip(0, 0);  // the success sound is on
  Drop(11, {3, 0.8f});
  Advance(0.2);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kLavaWaterFx), 1);
  // The clip already playing is kept, while the contact still makes its effect and removes the
  // water.
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE2.get()), "s2_0");
  Advance(2);
  EXPECT_TRUE(lavaOnFloor) << "lava on a floor stays";
  EXPECT_FALSE(water);
}

TEST_F(LiquidsTest, LavaDestroyersSwallowLavaAndLetWaterThrough) {
  GameObject* sink = GameObject::Create("Sink");
  sink->transform()->setPosition({0, 0});
  auto* box = sink->AddComponent<BoxCollider2D>();
  box->setSize({3, 1});
  // A solid box would hold the water up; as a trigger it only reports what enters.
  box->setIsTrigger(true);
  sink->AddComponent<LavaDestroyer>();
  Floor({0, -2}, 4);
  Ref<GameObject> lava(Drop(11, {-0.5f, 1.5f})), water(Drop(9, {0.5f, 1.5f}));
  RunUntil([&] { return !lava; }, 1);
  EXPECT_FALSE(lava);
  EXPECT_EQ(testing_support::CountNamed(testing_support::kLavaWaterFx), 1);
  Advance(1);
  ASSERT_TRUE(water);
  // The floor's top is at -2 + 0.2 = -1.8, and the radius of 0.15 puts the resting centre at
  // -1.65.
  EXPECT_NEAR(water->transform()->position().y, -1.65f, 0.05f) << "water fell through onto the floor";
}

// Gas removes the water drops of gas levels (those carrying WaterCollision) and no others.
TEST_F(LiquidsTest, GasDestroysWaterOnlyInGasLevels) {
  Floor({-3, -0.2f}, 1);
  Floor({3, -0.2f}, 1);
  Ref<GameObject> gasLevelDrop(Drop(9, {-3, 0.15f})), plainDrop(Drop(9, {3, 0.15f}));
  // The one difference between the two drops: both rest on a floor under the same kind of emitter.
  gasLevelDrop->AddComponent<WaterCollision>();
  Gas({-3, 0.15f});
  Gas({3, 0.15f});
  // Up to 90 frames, or 1.5 s, ending as soon as the drop is gone.
  for (int i = 0; i < 90 && gasLevelDrop; ++i) Frames(1);
  EXPECT_FALSE(gasLevelDrop);
  // The eaten drop fizzes away in one puff, however many gas particles reached it.
  EXPECT_EQ(testing_support::CountNamed(testing_support::kLavaWaterFx), 1);
  // Gives the plain drop at least another 1.5 s under the gas, so that its survival is not a
  // matter of timing.
  Advance(1.5);
  EXPECT_TRUE(plainDrop);
}

TEST_F(LiquidsTest, GasHoldsTheFishStillUnlessToldNotTo) {
  for (bool freeze : {false, true}) {
    // A fresh level for each case, so the fish's body is looked up again and carries nothing over
    // from the case before.
    LoadLevel(options);
    auto* body = scene.fish->GetComponent<Rigidbody2D>();
    GameObject* gas = Gas({6, 6});
    // Set before the frame in which GasPoison starts and decides whether to hold the fish.
    gas->GetComponent<GasPoison>()->freezeFish = freeze;
    Frames(1);
    EXPECT_EQ(body->isKinematic(), freeze);
  }
}

TEST_F(LiquidsTest, GasGoesASecondAfterDestroyGradually) {
  Ref<GameObject> gas(Gas({6, 6}));
  Frames(1);
  auto* poison = gas->GetComponent<GasPoison>();
  // DestroyGradually is a coroutine: it has to be started on a component to run, and its
  // one-second wait is bracketed by the checks at 0.95 s and 1.05 s.
  poison->StartCoroutine(poison->DestroyGradually());
  Advance(0.95);
  EXPECT_TRUE(gas);
  Advance(0.1);
  EXPECT_FALSE(gas);
}

}  // namespace
