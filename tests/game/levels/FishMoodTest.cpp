// The fish's moods as the level controller sets them: the happy look, the three celebration
// movements, and the sad faces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actors/Fish.h"
#include "game/levels/GameManager.h"
#include "sound/SoundManager.h"
#include "support/LevelFixture.h"

using namespace engine;
using BaseGame::GameManager;

namespace {

// Loads a level with a chosen celebration, calls the level controller's mood methods, and checks
// the fish's look, its sound and how far it has moved from its resting place. Load has to come
// first: it builds the level, lets the fish settle and stores start, the point that Offset
// subtracts. The celebration's clock begins at MakeFishHappy, so the Advance calls after it add up
// to the time at which a position is expected.
class FishMoodTest : public testing_support::LevelFixture {
 protected:
  void Load(int kind, GameManager::WaterType water = GameManager::WaterType::type1, float degrees = 0) {
    testing_support::LevelOptions o = testing_support::LevelOptions::Dry();
    o.celebration = kind;
    o.waterType = water;
    LoadLevel(o);
    // Input comes on one second after the level starts, so the fish is turned in a level that is
    // already running.
    Advance(1.1);
    Transform* t = scene.fish->transform();
    t->setEulerAngles({0, 0, degrees});
    Advance(1.5);  // settles on the floor
    // Read last: a start taken before the fish has settled would count its fall as part of the
    // celebration.
    start = t->position();
  }
  Vector3 Offset() const { return scene.fish->transform()->position() - start; }
  SpriteRenderer* Renderer() const { return scene.fish->GetComponent<SpriteRenderer>(); }
  Vector3 start;
};

TEST_F(FishMoodTest, AHappyFishTurnsSemiTransparentWithItsSecondColliderOn) {
  Load(2);
  Renderer()->setColor({0.2f, 0.6f, 1, 1});
  EXPECT_FALSE(scene.fishSecondCollider->enabled());
  EXPECT_EQ(Renderer()->sprite().name(), "circle");
  scene.gm->MakeFishHappy();
  EXPECT_TRUE(scene.fishAnimator->GetBool("Happy"));
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "s3_2");
  EXPECT_TRUE(scene.fishSecondCollider->enabled());
  Color c = Renderer()->color();
  EXPECT_FLOAT_EQ(c.a, 0.65f);
  EXPECT_FLOAT_EQ(c.g, 0.6f) << "the colour stays";
  // The size check below keeps this loop from passing on an empty list.
  for (auto& b : scene.fish->bodies) EXPECT_FLOAT_EQ(b->color().a, 0.65f);
  EXPECT_EQ(scene.fish->bodies.size(), 2u) << "the fish and its fin";
  Frames(1);
  EXPECT_EQ(Renderer()->sprite().name(), "rounded") << "the mood shows";
}

// Kind 2 swims distanceToMove back and forth along the fish's own right, from the middle:
// half a swim out, then whole swims, turning round (scale x negated) at each end.
TEST_F(FishMoodTest, KindTwoSwimsBackAndForthFromTheMiddle) {
  struct Case {
    GameManager::WaterType water;
    float degrees, span;
  };
  // The span is a whole swim, so the ends lie half of it to either side: 1.5 for type1 and 0.6 for
  // type2. The third case turns the fish a quarter, so its right points up and a swim along world
  // x would fail.
  for (Case c : {Case{GameManager::WaterType::type1, 0, 3}, Case{GameManager::WaterType::type2, 0, 1.2f},
                 Case{GameManager::WaterType::type1, 90, 3}}) {
    Load(2, c.water, c.degrees);
    Vector3 right = scene.fish->transform()->right();
    float sx = scene.fish->transform()->localScale().x;
    scene.gm->MakeFishHappy();
    auto along = [&] { return Vector3::Dot(Offset(), right); };
    Advance(0.5);
    // The half swim takes one second at an even pace: with a span of 3 it is at 0.75 after 0.5 s
    // and 1.5 after 1 s. Whole swims take a second too, reaching -1.5 at 2 s and 1.5 again at 3 s.
    EXPECT_NEAR(along(), c.span * 0.25f, 0.02f);
    Advance(0.5);
    EXPECT_NEAR(along(), c.span * 0.5f, 0.02f) << c.span;
    EXPECT_EQ(scene.fish->GetComponent<Rigidbody2D>(), nullptr) << "the body goes";
    Advance(0.1);
    EXPECT_FLOAT_EQ(scene.fish->transform()->localScale().x, -sx) << "turned round";
    Advance(0.9);
    EXPECT_NEAR(along(), -c.span * 0.5f, 0.02f) << c.span;
    Advance(0.1);
    EXPECT_FLOAT_EQ(scene.fish->transform()->localScale().x, sx);
    Advance(0.9);
    EXPECT_NEAR(along(), c.span * 0.5f, 0.02f) << c.span;
    // The cross product with a unit vector is as long as the distance from its line, so it catches
    // drift to either side.
    EXPECT_NEAR(Vector3::Cross(Offset(), right).magnitude(), 0, 0.02f) << "only along its right";
  }
}

TEST_F(FishMoodTest, KindOneBobsSidewaysWithoutItsBody) {
  Load(1);
  scene.gm->MakeFishHappy();
  Advance(0.25);
  // One leg covers 1.5 in half a second: 0.75 at 0.25 s, 1.5 at 0.5 s, back to 0 at 1 s and out
  // again at 1.5 s.
  EXPECT_NEAR(Offset().x, 0.75f, 0.03f) << "linear";
  Advance(0.25);
  EXPECT_NEAR(Offset().x, 1.5f, 0.03f);
  Advance(0.5);
  EXPECT_NEAR(Offset().x, 0, 0.03f);
  Advance(0.5);
  EXPECT_NEAR(Offset().x, 1.5f, 0.03f) << "endless";
  EXPECT_EQ(scene.fish->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(FishMoodTest, KindZeroBobsUpAndKeepsItsBody) {
  Load(0);
  scene.gm->MakeFishHappy();
  Advance(0.25);
  // Linear motion would be at 0.75 here, half of 1.5; the extra 0.2 tells the eased curve from it.
  EXPECT_GT(Offset().y, 0.75f + 0.2f) << "the default ease runs ahead of linear";
  Advance(0.25);
  EXPECT_NEAR(Offset().y, 1.5f, 0.05f);
  Advance(0.5);
  EXPECT_LT(Offset().y, 0.3f) << "back down at the floor";
  auto* body = scene.fish->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->freezeRotation());
}

TEST_F(FishMoodTest, SadFacesStopTheCelebration) {
  Load(1);
  scene.gm->MakeFishHappy();
  Advance(0.3);
  scene.gm->MakeFishVerySad();
  EXPECT_TRUE(scene.fishAnimator->GetBool("Sad"));
  EXPECT_EQ(testing_support::PlayingClip(scene.sound->SOURCE3.get()), "s3_3");
  // Kind 1 has removed the body, so gravity can't pull the fish down and the two positions can be
  // compared exactly.
  Vector3 at = scene.fish->transform()->position();
  Advance(0.5);
  EXPECT_EQ(scene.fish->transform()->position(), at) << "the movement was killed where it was";
  EXPECT_EQ(Renderer()->sprite().name(), "triangle");

  scene.gm->MakeFishSad();
  EXPECT_FALSE(scene.fishAnimator->GetBool("Happy"));
}

// The won routine stops the swim without finishing it.
TEST_F(FishMoodTest, TheWonRoutineStopsTheSwimWhereItIs) {
  Load(2);
  scene.gm->MakeFishHappy();
  Advance(0.4);
  scene.gm->StartCoroutine(scene.gm->LevelComplete());
  Vector3 at = scene.fish->transform()->position();
  Advance(1);
  EXPECT_EQ(scene.fish->transform()->position(), at);
  // 0.4 s of a one-second half swim of 1.5 gives 0.6; a movement that jumped to its end would be
  // at 1.5.
  EXPECT_NEAR(Offset().x, 0.6f, 0.03f);
}

}  // namespace
